#pragma once

#include "CleanOptions.h"
#include "XmlTree.h"

#include <QSet>

// The workbook part: the local save path gone; where sheets went (their
// relationship ids are in goneIds), the names that belong to them go and the
// sheet positions that count from them are corrected; hidden names go when
// hidden content goes.
void cleanWorkbook(XmlNode& root, const QSet<QString>& goneIds, const CleanOptions& options);

// A worksheet part when hidden content goes: its hidden rows, and the cells of
// its hidden columns.
void cleanWorksheet(XmlNode& root);
