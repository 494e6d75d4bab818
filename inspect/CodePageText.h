#pragma once

#include <QByteArrayView>
#include <QString>

// Decodes 8-bit text written in a Windows code page (932 Shift-JIS, 1252 ...).
// Code page 0 and code pages this system cannot convert fall back to UTF-8,
// the 8-bit encoding of this platform.
QString decodeCodePage(QByteArrayView bytes, int codePage);

// UTF-16LE text up to its first NUL.
QString decodeUtf16Le(QByteArrayView bytes);
