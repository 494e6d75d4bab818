#pragma once

#include "NamingContext.h"

#include <QString>

// Zone 7: deletes a footer of FTCmbBx + 1 characters from the base name of
// the dropped file or folder when the footer is of the chosen character class
// or equals the deletion string. Renames in place, or copies a file under the
// new name with FCopy_Flg.
void FileNameTrns2(const NamingContext& ctx, int BX_No, int FTCmbBx,
                   const QString& Old_FileNameStr);
