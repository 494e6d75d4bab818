#pragma once

#include <QStringList>

class QPDF;

// Where the signature fields sit, named as the inspection names them: a
// rewrite keeps the fields, though the signatures no longer hold.
QStringList signaturePlaces(QPDF& pdf);
