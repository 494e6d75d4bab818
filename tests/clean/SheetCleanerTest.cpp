/*
 * Checks that cleaning a worksheet and then compacting its shared-string table work as a pair.
 * cleanWorksheet must run first, because compactSharedStrings is handed the cleaned sheet and
 * keeps only the strings that sheet still points to.
 */
#include "SheetCleaner.h"
#include "SharedStrings.h"
#include "XmlTree.h"

#include <gtest/gtest.h>

namespace {

const QByteArray X = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// Returns the root's children as text. It cuts after the first '>' following the namespace
// attribute, which closes the root's start tag, and stops at the last "</", which opens the root's
// end tag.
std::string inner(const XmlNode& root) {
  const QByteArray xml = writeXml(root);
  const qsizetype start = xml.indexOf('>', xml.indexOf(X)) + 1;
  return xml.mid(start, xml.lastIndexOf("</") - start).toStdString();
}

// Hidden rows and columns take their cells, and the strings only they used
// leave the table; the cells that stay are renumbered.
TEST(SheetCleaner, HiddenCellsTakeTheirStringsAlong) {
  // A1 uses string 3 and D1 uses string 0. B1 sits in hidden column 2 and uses string 1, and A2
  // sits in hidden row 2 and uses string 2. Once strings 1 and 2 are dropped, string 3 moves down
  // to index 1.
  XmlNode sheet = parseXml(
      "<worksheet " + X +
      "><cols><col min=\"2\" max=\"3\" hidden=\"1\"/><col min=\"4\" max=\"4\"/></cols>"
      "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
      "<c r=\"D1\" t=\"s\"><v>0</v></c></row><row r=\"2\" hidden=\"1\"><c r=\"A2\" t=\"s\">"
      "<v>2</v></c></row></sheetData></worksheet>");
  XmlNode table = parseXml("<sst " + X +
                           " count=\"4\" uniqueCount=\"4\"><si><t>first</t></si><si><t>in a "
                           "hidden column</t></si><si><t>in a hidden row</t></si><si><t>last</t>"
                           "</si></sst>");
  cleanWorksheet(sheet);
  compactSharedStrings(table, {&sheet});
  EXPECT_EQ(inner(sheet), "<cols><col min=\"4\" max=\"4\"/></cols><sheetData><row r=\"1\">"
                          "<c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"D1\" t=\"s\"><v>0</v></c>"
                          "</row></sheetData>");
  EXPECT_EQ(inner(table), "<si><t>first</t></si><si><t>last</t></si>");
}

} // namespace
