#pragma once

#include "NamingContext.h"

#include <QString>

// Zone 9: adds a footer (a fixed text or a date stamp written from a pattern)
// to the base name of the dropped file or folder, by renaming it in place or,
// with FCopy_Flg, by making a backup copy under the first free numbered name.
// A folder backup copies the whole tree within the copy limit.
void FileNameTrns3(const NamingContext& ctx, int BX_No, const QString& FTCmbStr,
                   const QString& Old_FileNameStr);
