#pragma once

#include <QByteArrayView>
#include <QString>

// The file-system path that an item ID list names, as the shell builds it:
// below My Computer a drive, then each folder and the file by its long name.
// Empty when the list names anything else (a folder of the shell, a network
// place, a device) or is malformed. 8-bit names are decoded in codePage.
QString shellItemPath(QByteArrayView idList, int codePage);
