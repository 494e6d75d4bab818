#pragma once

#include <QString>

// Where the pdfinfo program is: "xpdf/pdfinfo" below the program folder when
// it is there, else "pdfinfo" on PATH; empty when neither exists.
QString pdfInfoPath(const QString& exeDirPath);
