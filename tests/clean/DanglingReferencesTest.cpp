/*
 * Tests dropDanglingReferences on XML fragments. Each case wraps its fragment in a part element
 * that declares the namespaces, drops every reference to rId1, writes the tree back and compares
 * what lies between the part tags. The cases show when the referring element goes whole, when only
 * its attribute goes, and how containers left empty go with it.
 */
#include "DanglingReferences.h"
#include "XmlTree.h"

#include <gtest/gtest.h>

namespace {

// A default namespace plus the r, a, p and mc prefixes, so each fragment parses as it would in a
// real part.
const QByteArray Namespaces =
    "xmlns=\"urn:main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"";

// The part's content after the references to rId1 went.
std::string withoutRid1(const char* content) {
  XmlNode root = parseXml("<part " + Namespaces + '>' + content + "</part>");
  dropDanglingReferences(root, {QStringLiteral("rId1")});
  const QByteArray xml = writeXml(root);
  // The content starts after the first '>' following the opening part tag. chopped(7) strips the
  // seven characters of "</part>". Output without the wrapper gives an empty string.
  const qsizetype start = xml.indexOf('>', xml.indexOf("<part")) + 1;
  return start > 0 && xml.endsWith("</part>") ? xml.mid(start).chopped(7).toStdString()
                                              : std::string();
}

TEST(DanglingReferences, NothingPointsAtAPartThatWent) {
  struct Case {
    const char* name;
    const char* content;
    const char* expected;
  };
  const Case cases[] = {
      {"the element goes, one naming a kept id stays",
       "<legacyDrawing r:id=\"rId1\"/><drawing r:id=\"rId2\"/>", "<drawing r:id=\"rId2\"/>"},
      {"a page setup only loses its printer",
       "<pageSetup orientation=\"landscape\" r:id=\"rId1\"/>",
       "<pageSetup orientation=\"landscape\"/>"},
      {"an object in a graphic takes its frame",
       "<p:graphicFrame><a:graphic><a:graphicData><p:oleObj r:id=\"rId1\"/></a:graphicData>"
       "</a:graphic></p:graphicFrame><p:sp/>",
       "<p:sp/>"},
      {"a graphic without a frame loses the reference alone",
       "<a:graphicData><p:oleObj r:id=\"rId1\"/><a:t/></a:graphicData>",
       "<a:graphicData><a:t/></a:graphicData>"},
      {"containers left empty go",
       "<oleObjects><mc:AlternateContent><mc:Choice Requires=\"x14\"><oleObject "
       "r:id=\"rId1\"/></mc:Choice><mc:Fallback><oleObject r:id=\"rId1\"/></mc:Fallback>"
       "</mc:AlternateContent></oleObjects><p:extLst><p:ext uri=\"{C}\"><commentRel "
       "r:id=\"rId1\"/></p:ext></p:extLst>",
       ""},
      {"alternate content without its choice goes",
       "<mc:AlternateContent><mc:Choice><a:x r:embed=\"rId1\"/></mc:Choice><mc:Fallback><a:y/>"
       "</mc:Fallback></mc:AlternateContent>",
       ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(withoutRid1(c.content), c.expected) << c.name;
}

} // namespace
