#pragma once

#include "TDropSettings.h"

#include <QDateTime>
#include <QStringList>

#include <string>

// Drops on the renaming zones through the real naming code, with the clock
// fixed at 2023-12-15 14:05:09 (date footer "_231215").
namespace ZoneDrop {

// Zone 1 adds 「秘」, zone 2 removes headers, zone 3 exchanges for 「社外秘」,
// zone 7 deletes a seven-character footer, zone 9 adds "_yymmdd"; English
// messages; a folder backup may copy 300 files.
TDropSettings settings();

// Drops the paths on the zone; answers every message the user was shown.
QStringList run(int zone, const TDropSettings& settings, const QStringList& paths);
QStringList run(int zone, const TDropSettings& settings, const std::string& path);
// With settings(), copying (Copy_Flg, FCopy_Flg) or renaming in place.
QStringList run(int zone, bool copy, const std::string& path);

inline const std::string kStamp = "_231215";

} // namespace ZoneDrop
