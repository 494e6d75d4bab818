#pragma once

#include "findings/Finding.h"

#include <QList>
#include <QString>

#include <system_error>

// What the user is told when no clean copy is made or one is discarded.
namespace CleanTexts {

FindingText shortcut();
FindingText unknownKind();
FindingText notAFile(const QString& reason);
FindingText signedFile();
FindingText nameTooLong();
FindingText namesTaken();
FindingText invalidName();
FindingText cannotWrite(const std::error_code& error);
FindingText writerFailed(const FindingText& why);
FindingText cannotPublish(const std::error_code& error);
// The copy still held what had to go: each named by category and place.
FindingText remained(const QList<Finding>& remaining);
// The copy was made but could not be taken away again.
FindingText leftBehind(const FindingText& why, const QString& path);

} // namespace CleanTexts
