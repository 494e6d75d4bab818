#pragma once

#include "XmlTree.h"

#include <vector>

// Keeps in a workbook's shared string table only the strings that the cells
// of its (cleaned) worksheets still use, and renumbers the cells: the text of
// a removed sheet, row or column must not stay behind in the table.
void compactSharedStrings(XmlNode& table, const std::vector<XmlNode*>& worksheets);
