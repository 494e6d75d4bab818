/*
 * Runs small WordprocessingML bodies through cleanWordPart and compares the XML that comes out.
 * The cases cover accepting tracked deletions and insertions, merging paragraphs whose mark is
 * deleted, and dropping move, range and format-change marks. They also check that hidden text goes
 * only when the options ask for it.
 */
#include "WordCleaner.h"
#include "XmlTree.h"

#include <gtest/gtest.h>

namespace {

const QByteArray W = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

// The body after cleaning, without the XML declaration.
std::string cleaned(const char* body, bool removeHidden) {
  // Wraps the fragment in a w:body root that declares the w prefix, so that the fragment's
  // prefixed names parse.
  XmlNode root = parseXml("<w:body " + W + '>' + body + "</w:body>");
  CleanOptions options;
  options.removeHidden = removeHidden;
  cleanWordPart(root, options);
  const QByteArray xml = writeXml(root);
  // Skips "<w:body" (7 characters), the space and namespace declaration (W.size() + 1) and the
  // closing '>' (1). chopped(9) then drops "</w:body>", so this relies on the written XML ending
  // exactly with that tag.
  return xml.mid(xml.indexOf("<w:body") + 7 + W.size() + 2).chopped(9).toStdString();
}

// One table row: a name reported on failure, the input body, whether hidden text is removed, and
// the exact body expected after cleaning.
struct Case {
  const char* name;
  const char* body;
  bool removeHidden;
  const char* expected;
};

TEST(WordCleaner, AcceptsChangesAndKeepsTheDocumentWhole) {
  const Case cases[] = {
      {"deleted mark joins the next paragraph, which keeps its own properties",
       "<w:p><w:pPr><w:jc w:val=\"left\"/><w:rPr><w:del w:author=\"R\"/></w:rPr></w:pPr>"
       "<w:r><w:t>A</w:t></w:r></w:p><w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr>"
       "<w:r><w:t>B</w:t></w:r></w:p>",
       false,
       "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:t>A</w:t></w:r><w:r><w:t>B</w:t>"
       "</w:r></w:p>"},
      {"deleted marks in a row join into one paragraph",
       "<w:p><w:pPr><w:rPr><w:del/></w:rPr></w:pPr><w:r><w:t>A</w:t></w:r></w:p>"
       "<w:p><w:pPr><w:rPr><w:del/></w:rPr></w:pPr><w:del><w:r><w:delText>B</w:delText></w:r>"
       "</w:del></w:p><w:p><w:r><w:t>C</w:t></w:r></w:p>",
       false, "<w:p><w:r><w:t>A</w:t></w:r><w:r><w:t>C</w:t></w:r></w:p>"},
      {"a deleted mark before a table only loses its mark",
       "<w:p><w:pPr><w:rPr><w:del/></w:rPr></w:pPr><w:r><w:t>A</w:t></w:r></w:p><w:tbl/>", false,
       "<w:p><w:pPr><w:rPr/></w:pPr><w:r><w:t>A</w:t></w:r></w:p><w:tbl/>"},
      {"a deleted row goes, an inserted one stays",
       "<w:tbl><w:tr><w:trPr><w:del/></w:trPr><w:tc/></w:tr><w:tr><w:trPr><w:ins/></w:trPr>"
       "<w:tc/></w:tr></w:tbl>",
       false, "<w:tbl><w:tr><w:trPr/><w:tc/></w:tr></w:tbl>"},
      {"moves land at their new place, range marks and format changes go",
       "<w:p w:rsidR=\"00A1\"><w:moveFromRangeStart w:id=\"1\"/><w:moveFrom><w:r><w:t>M</w:t>"
       "</w:r></w:moveFrom><w:moveFromRangeEnd w:id=\"1\"/><w:moveToRangeStart w:id=\"2\"/>"
       "<w:moveTo><w:r><w:rPr><w:b/><w:rPrChange><w:rPr/></w:rPrChange></w:rPr><w:t>M</w:t>"
       "</w:r></w:moveTo><w:moveToRangeEnd w:id=\"2\"/><w:commentRangeStart w:id=\"0\"/></w:p>",
       false, "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>M</w:t></w:r></w:p>"},
      {"hidden text stays unless asked",
       "<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>H</w:t></w:r></w:p>", false,
       "<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>H</w:t></w:r></w:p>"},
      {"hidden text goes when asked, text hidden off stays",
       "<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>H</w:t></w:r><w:r><w:rPr>"
       "<w:vanish w:val=\"0\"/></w:rPr><w:t>S</w:t></w:r></w:p>",
       true, "<w:p><w:r><w:rPr><w:vanish w:val=\"0\"/></w:rPr><w:t>S</w:t></w:r></w:p>"},
  };
  // The case name is streamed into each expectation, so a failure names the case instead of only
  // showing the two strings.
  for (const Case& c : cases)
    EXPECT_EQ(cleaned(c.body, c.removeHidden), c.expected) << c.name;
}

} // namespace
