#pragma once

#include <QByteArray>

// The sample shortcut that the published Shell Link format gives, made by
// Windows: a shortcut to C:\test\a.txt with its item ID list (My Computer,
// C:\, the folder "test" and the file "a.txt", each file entry with an
// extension block of version 7), a LinkInfo with the local path, the
// relative path .\a.txt, the working folder C:\test and a tracker block.
inline QByteArray publishedShellLinkSample() {
  return QByteArray::fromHex("4c0000000114020000000000c0000000000000469b00080020000000d0e9eef2"
                             "1515c901d0e9eef21515c901d0e9eef21515c901000000000000000001000000"
                             "000000000000000000000000bd0014001f50e04fd020ea3a6910a2d808002b30"
                             "309d19002f433a5c000000000000000000000000000000000000004600310000"
                             "0000002c3969a31000746573740000320007000400efbe2c3965a32c3969a326"
                             "000000031e00000000f51e000000000000000000007400650073007400000014"
                             "0048003200000000002c3969a32000612e74787400340007000400efbe2c3969"
                             "a32c3969a3260000002d6e0000000096010000000000000000000061002e0074"
                             "00780074000000140000003c0000001c000000010000001c0000002d00000000"
                             "0000003b0000001100000003000000818a7a301000000000433a5c746573745c"
                             "612e747874000007002e005c0061002e00740078007400070043003a005c0074"
                             "0065007300740060000000030000a0580000000000000063687269732d787073"
                             "000000000000004078c79447fac746b3565c2dc6b6d115ec46cd7b227fdd1194"
                             "9900137216874a4078c79447fac746b3565c2dc6b6d115ec46cd7b227fdd1194"
                             "9900137216874a00000000");
}

// The items of the sample's item ID list, without the terminator.
inline QByteArray publishedSampleItems() {
  return publishedShellLinkSample().mid(0x4E, 0xBD - 2);
}
