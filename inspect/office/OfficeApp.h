#pragma once

#include <QStringList>
#include <QStringView>

// The application a stand-in call answers for, and what makes a document one
// of its group: the content type of a package's main part, or the main
// stream of a legacy compound file.
enum class OfficeApp { Excel, Word, PowerPoint };

bool isMainContentType(OfficeApp app, QStringView contentType);
QStringList legacyMainStreams(OfficeApp app);
