#pragma once

#include <QString>

// True when the system knows ext (given with its dot, ".docx") as a file type:
// a glob "*.ext" of the shared MIME database names a MIME type.
bool ExtRegCheck(QStringView ext);
