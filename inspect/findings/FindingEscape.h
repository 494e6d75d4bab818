#pragma once

#include <QString>

// Text read from a file as it may be shown on one line: control characters,
// line and paragraph separators, direction overrides and lone surrogates
// become visible escapes (\n, \t, \x1B, \u{202E}), and a backslash is
// doubled so that an escape in the file cannot pass for one of ours.
QString escapedForDisplay(const QString& text);
