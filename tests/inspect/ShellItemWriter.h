#pragma once

#include <QByteArray>
#include <QString>

// Writes the shell items of an item ID list as the published layouts give
// them: the My Computer root folder, a drive, and file entries whose
// extension block (0xBEEF0004) carries the long Unicode name.
namespace ShellItemWriter {

QByteArray myComputer();
QByteArray rootFolder(const char* clsid);
// A drive such as "C:\".
QByteArray drive(const QByteArray& name);
// A folder or file. extensionVersion 3 (XP), 7 (Vista), 8 (7) or 9 (8.1
// and later) adds the extension block with the long name; 0 writes the
// older form, whose 8-bit primary name is the only name.
QByteArray fileEntry(const QByteArray& shortName, const QString& longName, bool folder,
                     int extensionVersion = 9);
// A file entry whose primary name is UTF-16 (type flag 0x04), without an
// extension block.
QByteArray unicodeFileEntry(const QString& name, bool folder);

} // namespace ShellItemWriter
