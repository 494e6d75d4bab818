#pragma once

#include "XmlTree.h"

#include <QSet>

// Removes every element that names one of these relationship ids (relationships
// that went with their parts). A reference inside a graphic takes its whole
// frame or anchor with it, and containers left empty by a removal go too, so
// that no element the schema requires to hold something is left empty.
void dropDanglingReferences(XmlNode& root, const QSet<QString>& goneIds);
