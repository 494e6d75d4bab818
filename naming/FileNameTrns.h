#pragma once

#include "NamingContext.h"

#include <QString>

// The operation of header zones 1 to 6 on one dropped path: adds the zone's
// header in front of the name, removes the header the name carries (zone set
// to the placeholder) or exchanges it, in place. Files are copied instead of
// renamed with Copy_Flg; folders are always renamed. HDCmbBx is the zone's
// index into the slot list; an index that names no entry does nothing.
void FileNameTrns(const NamingContext& context, int BX_No, int HDCmbBx,
                  const QString& Old_FileNameStr);
