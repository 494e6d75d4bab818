// The XML cleaners of OpenDocument parts on small parts written by hand:
// what each removes, and that everything else comes out as it went in.
#include "OdfPartCleaners.h"
#include "FormatError.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Declares the prefixes the hand-written bodies use, so each row parses as namespace-correct XML;
// officeooo carries the rsid attribute that the EditingSessionIds row expects to be stripped.
const char* const Namespaces =
    R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
    R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
    R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" )"
    R"(xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
    R"(xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" )"
    R"(xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0" )"
    R"(xmlns:script="urn:oasis:names:tc:opendocument:xmlns:script:1.0" )"
    R"(xmlns:xlink="http://www.w3.org/1999/xlink" )"
    R"(xmlns:dc="http://purl.org/dc/elements/1.1/" )"
    R"(xmlns:officeooo="http://openoffice.org/2009/office")";

// Three automatic styles that each mark something as hidden: T1 hides text, ta2 hides a table and
// dp2 hides a drawing page. Rows refer to them only by name (the span in HiddenText, the Salaries
// and Only sheets, slide p2), so the cleaner has to resolve a style name to know what is hidden.
const char* const Styles =
    R"(<style:style style:name="T1" style:family="text"><style:text-properties text:display="none"/></style:style>)"
    R"(<style:style style:name="ta2" style:family="table"><style:table-properties table:display="false"/></style:style>)"
    R"(<style:style style:name="dp2" style:family="drawing-page"><style:drawing-page-properties presentation:visibility="hidden"/></style:style>)";

// Wraps a body into a whole content document: declaration, root with every namespace, the
// automatic styles, then the body inside office:body. The kept and gone searches therefore run
// over the styles section as well as the body.
QByteArray content(const std::string& body) {
  return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content )") +
         Namespaces + "><office:automatic-styles>" + Styles +
         "</office:automatic-styles><office:body>" + QByteArray::fromStdString(body) +
         "</office:body></office:document-content>";
}

// Each letter turns on one removal and any other character is ignored, so "" gives the default
// options and "HNAML" turns all five on.
CleanOptions optionsOf(const std::string& flags) {
  CleanOptions options;
  options.removeHidden = flags.find('H') != std::string::npos;
  options.removeNotes = flags.find('N') != std::string::npos;
  options.removeAttachments = flags.find('A') != std::string::npos;
  options.removeMacros = flags.find('M') != std::string::npos;
  options.removeLinks = flags.find('L') != std::string::npos;
  return options;
}

// One parameter row: the body is cleaned with the options, then each kept string must appear byte
// for byte and no gone string may appear anywhere. Because the match is on bytes, kept strings
// also pin down how the output is written, such as attribute order and self-closed elements.
struct ContentRow {
  const char* name;
  std::string options; // H hidden, N notes, A attachments, M macros, L links
  std::string body;
  std::vector<std::string> kept;
  std::vector<std::string> gone;
};

// Lets gtest name a failing row by its name instead of dumping the whole struct.
void PrintTo(const ContentRow& row, std::ostream* out) {
  *out << row.name;
}

// Sheet Public has a collapsed third column, a filtered row and two repeated collapsed rows
// holding 9000; sheet Salaries is hidden through ta2. With H, the hidden cells lose their text,
// values and formula but stay as cells, so the grid keeps its shape: the collapsed rows keep
// number-rows-repeated 2 and a cell with only style ce1. The Salaries sheet goes entirely and no
// table:visibility attribute is left.
const char* const Sheets =
    R"(<office:spreadsheet><table:table table:name="Public">)"
    R"(<table:table-column table:number-columns-repeated="2"/><table:table-column table:visibility="collapse"/>)"
    R"(<table:table-row><table:table-cell office:value-type="float" office:value="1"><text:p>1</text:p></table:table-cell>)"
    R"(<table:table-cell table:number-columns-repeated="2" office:value-type="string"><text:p>same</text:p></table:table-cell></table:table-row>)"
    R"(<table:table-row><table:table-cell table:number-columns-repeated="2"/><table:table-cell table:formula="of:=1+1" office:value-type="float" office:value="2"><text:p>secret col</text:p></table:table-cell></table:table-row>)"
    R"(<table:table-row table:visibility="filter"><table:table-cell office:value-type="string"><text:p>filtered out</text:p></table:table-cell></table:table-row>)"
    R"(<table:table-row table:visibility="collapse" table:number-rows-repeated="2"><table:table-cell table:style-name="ce1" office:value-type="float" office:value="9000"><text:p>9000</text:p></table:table-cell></table:table-row>)"
    R"(</table:table><table:table table:name="Salaries" table:style-name="ta2"><table:table-row><table:table-cell><text:p>salary 9000</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet>)";

// Page p1 holds a text frame, an embedded object with its replacement image, three event listeners
// (one a plain page action, two pointing at scripts) and speaker notes; page p2 is hidden through
// dp2. Shared by the HiddenSlide, EmbeddedObjectLeavesItsPicture and MacroBindings rows.
const char* const Slides =
    R"(<office:presentation><draw:page draw:name="p1"><draw:frame><draw:text-box><text:p>Slide one</text:p></draw:text-box></draw:frame>)"
    R"(<draw:frame><draw:object xlink:href="./Object 1"/><draw:image xlink:href="./ObjectReplacements/Object 1"/></draw:frame>)"
    R"(<office:event-listeners><presentation:event-listener script:event-name="dom:click" presentation:action="next-page"/>)"
    R"(<presentation:event-listener script:event-name="dom:mouseover" xlink:href="vnd.sun.star.script:Standard.Module1.Leak?language=Basic"/>)"
    R"(<script:event-listener script:event-name="dom:load" xlink:href="vnd.sun.star.script:Standard.Module1.Run"/></office:event-listeners>)"
    R"(<presentation:notes><draw:frame><draw:text-box><text:p>Say the price is negotiable</text:p></draw:text-box></draw:frame></presentation:notes></draw:page>)"
    R"(<draw:page draw:name="p2" draw:style-name="dp2"><draw:frame><draw:text-box><text:p>Old slide</text:p></draw:text-box></draw:frame></draw:page>)"
    R"(</office:presentation>)";

// Each ContentRow becomes its own test, named after row.name by the lambda that closes the
// instantiation below.
class OdfContentCleaning : public testing::TestWithParam<ContentRow> {};

TEST_P(OdfContentCleaning, RemovesWhatGoesAndKeepsTheRest) {
  const ContentRow& row = GetParam();
  // The cleaner gets the whole wrapped document and returns bytes, which are first read to the end
  // so that output with an unclosed element or an undeclared prefix fails before any string
  // search.
  const QByteArray cleaned = cleanOdfContent(content(row.body), optionsOf(row.options));
  QXmlStreamReader check(cleaned);
  while (!check.atEnd())
    check.readNext();
  // The whole cleaned output is printed so a failing row shows exactly what the cleaner wrote.
  EXPECT_FALSE(check.hasError()) << check.errorString().toStdString() << "\n"
                                 << cleaned.toStdString();
  for (const std::string& kept : row.kept)
    EXPECT_TRUE(cleaned.contains(QByteArray::fromStdString(kept))) << "lost " << kept << " from\n"
                                                                   << cleaned.toStdString();
  // A gone string must be absent everywhere, attributes and styles included, so a value such as a
  // creator name cannot survive in an attribute either.
  for (const std::string& gone : row.gone)
    EXPECT_FALSE(cleaned.contains(QByteArray::fromStdString(gone))) << "kept " << gone << " in\n"
                                                                    << cleaned.toStdString();
}

// Comments go while the text around their anchor joins up; tracked changes are accepted, leaving
// an empty tracked-changes element and no old text or change marks; rsid attributes are stripped.
// Hidden content stays without H; with H, only a hidden-paragraph or hidden-text whose is-hidden
// is true takes its content, while the marker elements always go. A lone hidden sheet is kept.
// Notes go with N, embedded objects with A leave their replacement image, M unwraps execute-macro
// keeping its content and moving a foreign namespace declaration onto the child, and L drops
// section links.
INSTANTIATE_TEST_SUITE_P(
    Parts, OdfContentCleaning,
    testing::Values(
        ContentRow{
            "Comments",
            "",
            R"(<office:text><text:p>Before <office:annotation office:name="a1"><dc:creator>Commenter C</dc:creator><dc:date>2024-03-02T09:00:00</dc:date><text:p>Check this</text:p></office:annotation>commented<office:annotation-end office:name="a1"/> after</text:p></office:text>)",
            {"<text:p>Before commented after</text:p>"},
            {"annotation", "Commenter C", "2024-03-02", "Check this"}},
        ContentRow{
            "TrackedChangesAccepted",
            "",
            R"(<office:text><text:tracked-changes text:track-changes="true"><text:changed-region text:id="ct1"><text:insertion><office:change-info><dc:creator>Reviewer R</dc:creator></office:change-info></text:insertion></text:changed-region>)"
            R"(<text:changed-region text:id="ct2"><text:deletion><office:change-info><dc:creator>Reviewer R</dc:creator></office:change-info><text:p>Old price 100</text:p></text:deletion></text:changed-region></text:tracked-changes>)"
            R"(<text:p>Visible <text:change-start text:change-id="ct1"/>added<text:change-end text:change-id="ct1"/><text:change text:change-id="ct2"/> text</text:p></office:text>)",
            {"<text:p>Visible added text</text:p>",
             R"(<text:tracked-changes text:track-changes="true"/>)"},
            {"Reviewer R", "Old price", "change-start", "change-end", "text:change "}},
        ContentRow{
            "SheetChangesAccepted",
            "",
            R"(<office:spreadsheet><table:tracked-changes><table:cell-content-change table:id="ct1"><table:cell-address table:column="0" table:row="0" table:table="0"/><office:change-info><dc:creator>Reviewer R</dc:creator></office:change-info><table:previous><table:change-track-table-cell office:value-type="float" office:value="100"><text:p>100</text:p></table:change-track-table-cell></table:previous></table:cell-content-change></table:tracked-changes>)"
            R"(<table:table table:name="S"><table:table-row><table:table-cell><text:p>120</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet>)",
            {"<text:p>120</text:p>", "<table:tracked-changes/>"},
            {"Reviewer R", "100"}},
        ContentRow{
            "EditingSessionIds",
            "",
            R"(<office:text><text:p officeooo:rsid="00a1b2c3" text:style-name="P1">Text</text:p></office:text>)",
            {R"(<text:p text:style-name="P1">Text</text:p>)"},
            {"rsid", "00a1b2c3"}},
        ContentRow{
            "HiddenTextStaysUnlessAsked",
            "",
            R"(<office:text><text:p>Shown <text:span text:style-name="T1">salary 9000</text:span></text:p><text:section text:name="S1" text:display="none"><text:p>Old plan</text:p></text:section></office:text>)",
            {"salary 9000", "Old plan"},
            {}},
        ContentRow{
            "HiddenText",
            "H",
            R"(<office:text><text:p>Shown <text:span text:style-name="T1">salary 9000</text:span></text:p>)"
            R"(<text:section text:name="S1" text:display="none"><text:p>Old plan</text:p></text:section>)"
            R"(<text:p>Secret para<text:hidden-paragraph text:condition="ooow:1" text:is-hidden="true"/></text:p>)"
            R"(<text:p>Kept para<text:hidden-paragraph text:condition="ooow:0" text:is-hidden="false"/></text:p>)"
            R"(<text:p>A <text:hidden-text text:condition="ooow:1" text:string-value="hidden word" text:is-hidden="true">hidden word</text:hidden-text>B <text:hidden-text text:condition="ooow:0" text:string-value="shown word" text:is-hidden="false">shown word</text:hidden-text></text:p></office:text>)",
            {"<text:p>Shown </text:p>", "<text:p>Kept para</text:p>",
             "<text:p>A B shown word</text:p>"},
            {"salary 9000", "Old plan", "Secret para", "hidden word", "hidden-paragraph",
             "hidden-text"}},
        ContentRow{
            "HiddenSheetRowsAndColumns",
            "H",
            Sheets,
            {R"(<table:table-cell office:value-type="float" office:value="1"><text:p>1</text:p></table:table-cell>)",
             "<text:p>same</text:p>",
             R"(<table:table-row table:number-rows-repeated="2"><table:table-cell table:style-name="ce1"/></table:table-row>)",
             R"(<table:table-cell/></table:table-row>)", "<table:table-column/>"},
            {"Salaries", "9000", "secret col", "filtered out", "of:=1+1", "table:visibility"}},
        ContentRow{
            "OnlySheetStays",
            "H",
            R"(<office:spreadsheet><table:table table:name="Only" table:style-name="ta2"><table:table-row><table:table-cell><text:p>x</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet>)",
            {R"(table:name="Only")"},
            {}},
        ContentRow{"HiddenSlide", "H", Slides, {"Slide one", "Say the price"}, {"Old slide"}},
        ContentRow{
            "Notes",
            "N",
            std::string(
                R"(<office:presentation><draw:page draw:name="p1"><presentation:notes><text:p>Say the price is negotiable</text:p></presentation:notes></draw:page></office:presentation>)"),
            {"p1"},
            {"Say the price", "presentation:notes"}},
        ContentRow{
            "EmbeddedObjectLeavesItsPicture",
            "A",
            Slides,
            {R"(<draw:frame><draw:image xlink:href="./ObjectReplacements/Object 1"/></draw:frame>)",
             "Old slide"},
            {"draw:object"}},
        ContentRow{
            "MacroBindings",
            "M",
            Slides +
                std::string(
                    R"(<text:p><text:execute-macro text:name="Run">Click me</text:execute-macro></text:p>)"
                    R"(<text:p><text:execute-macro xmlns:x="urn:x" text:name="Run"><x:b>Bold</x:b></text:execute-macro></text:p>)"),
            {R"(presentation:action="next-page")", "<text:p>Click me</text:p>",
             R"(<text:p><x:b xmlns:x="urn:x">Bold</x:b></text:p>)"},
            {"vnd.sun.star.script", "script:event-listener", "execute-macro"}},
        ContentRow{
            "Links",
            "L",
            R"(<office:text><text:section text:name="Linked"><text:section-source xlink:href="file:///srv/share/plan.odt" text:filter-name="writer8"/><text:p>Linked text</text:p></text:section></office:text>)",
            {R"(<text:section text:name="Linked"><text:p>Linked text</text:p></text:section>)"},
            {"srv/share", "section-source"}}),
    [](const testing::TestParamInfo<ContentRow>& info) { return std::string(info.param.name); });

// Tokens as a reader sees them: a cleaning that changes nothing must not
// change one.
std::vector<std::string> tokens(const QByteArray& xml) {
  // Each token records its kind, qualified name and text, then its namespace declarations and
  // attributes in reading order, so two documents compare equal when a reader sees the same thing,
  // even if quoting, escapes or CDATA are written differently.
  std::vector<std::string> out;
  QXmlStreamReader reader(xml);
  while (!reader.atEnd()) {
    reader.readNext();
    // Skipping the start-of-document token leaves the XML declaration out of the comparison.
    if (reader.isStartDocument())
      continue;
    std::string token = reader.tokenString().toStdString() + ' ' +
                        reader.qualifiedName().toString().toStdString() + ' ' +
                        reader.text().toString().toStdString();
    // Namespace declarations are listed apart from attributes, so a cleaner that drops or moves a
    // declaration changes the token even though the element looks the same.
    for (const auto& ns : reader.namespaceDeclarations())
      token += " xmlns:" + ns.prefix().toString().toStdString() + '=' +
               ns.namespaceUri().toString().toStdString();
    for (const auto& attribute : reader.attributes())
      token += ' ' + attribute.qualifiedName().toString().toStdString() + '=' +
               attribute.value().toString().toStdString();
    out.push_back(token);
  }
  // A parse error fails the calling test, while the tokens read up to it are still returned and
  // compared.
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return out;
}

// The body holds nothing any option removes but mixes a comment, a processing instruction, a
// default namespace, escaped characters in an attribute, a literal tab, CDATA and Japanese text,
// so every token kind has to pass through reading and writing unchanged.
TEST(OdfPartCleaners, WriteUntouchedXmlAsItWas) {
  const QByteArray xml = content(
      R"(<office:text><!-- a comment --><?target data?><text:p xmlns="urn:x:default" text:style-name="a&amp;b&#9;&lt;c&quot;">)"
      R"(Tab	and &lt;less&gt; &amp; more<![CDATA[<raw>]]> 日本語</text:p><default/></office:text>)");
  // All five removals are on, yet nothing may change, because nothing in the body matches any of
  // them.
  EXPECT_EQ(tokens(cleanOdfContent(xml, optionsOf("HNAML"))), tokens(xml));
  // A content document has no config items, so the settings cleaner must pass it through unchanged
  // as well.
  EXPECT_EQ(tokens(cleanOdfSettings(xml)), tokens(xml));
}

TEST(OdfPartCleaners, MetaKeepsTitleAndLanguageOnly) {
  const QByteArray meta =
      R"(<?xml version="1.0" encoding="UTF-8"?><office:document-meta xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/" office:version="1.3"><office:meta>)"
      R"(<meta:initial-creator>山田 太郎</meta:initial-creator><dc:creator>Saver B</dc:creator><dc:title>Price list</dc:title><dc:language>ja-JP</dc:language>)"
      R"(<meta:editing-cycles>7</meta:editing-cycles><meta:editing-duration>PT2H</meta:editing-duration><meta:generator>Writer/7</meta:generator><meta:template xlink:href="file:///home/t/corp.ott" xmlns:xlink="http://www.w3.org/1999/xlink"/>)"
      R"(<meta:user-defined meta:name="Project">Kestrel</meta:user-defined><meta:keyword>merger</meta:keyword><dc:description>draft</dc:description><meta:document-statistic meta:word-count="4"/></office:meta></office:document-meta>)";
  const QByteArray cleaned = cleanOdfMeta(meta);
  // Only title and language stay inside office:meta, in their original order, with nothing else
  // between or around them.
  EXPECT_TRUE(cleaned.contains(
      "<office:meta><dc:title>Price list</dc:title><dc:language>ja-JP</dc:language></office:meta>"))
      << cleaned.toStdString();
  // Every other kind of metadata in the sample must go, including the non-ASCII initial creator,
  // the template path, user-defined fields and statistics.
  for (const char* gone : {"山田", "Saver B", "editing", "Writer/7", "corp.ott", "Kestrel",
                           "merger", "draft", "word-count"})
    EXPECT_FALSE(cleaned.contains(gone)) << gone;
}

TEST(OdfPartCleaners, SettingsLoseThePrinterPathsAndSessionIds) {
  const QByteArray settings =
      R"(<?xml version="1.0" encoding="UTF-8"?><office:document-settings xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0"><office:settings><config:config-item-set config:name="ooo:configuration-settings">)"
      R"(<config:config-item config:name="PrinterName" config:type="string">Office Laser 5</config:config-item>)"
      R"(<config:config-item config:name="PrinterSetup" config:type="base64Binary">c2V0dXA=</config:config-item>)"
      R"(<config:config-item config:name="PrinterPaperFromSetup" config:type="boolean">true</config:config-item>)"
      R"(<config:config-item config:name="Rsid" config:type="int">1234567</config:config-item>)"
      R"(<config:config-item config:name="CurrentDatabaseDataSource" config:type="string">Addresses</config:config-item>)"
      R"(<config:config-item config:name="SomeFuturePath" config:type="string">C:\Users\taro\db.odb</config:config-item>)"
      R"(<config:config-item config:name="OtherUrl" config:type="string">file:///home/taro/x</config:config-item>)"
      R"(<config:config-item config:name="ActiveTable" config:type="string">Public</config:config-item>)"
      R"(<config:config-item config:name="PrintTables" config:type="boolean">true</config:config-item>)"
      R"(</config:config-item-set></office:settings></office:document-settings>)";
  // The sample mixes printer items, a session id, a data source and two user paths with two
  // harmless view and print items.
  const QByteArray cleaned = cleanOdfSettings(settings);
  // ActiveTable and PrintTables are kept together with the value Public, so the cleaner cannot
  // drop the whole item set.
  for (const char* kept : {"ActiveTable", "Public", "PrintTables"})
    EXPECT_TRUE(cleaned.contains(kept)) << kept;
  // "Printer" covers all three printer items, and "taro" covers both path values, one written as a
  // Windows path and one as a file URL.
  for (const char* gone :
       {"Printer", "Office Laser", "c2V0dXA", "Rsid", "1234567", "Addresses", "taro"})
    EXPECT_FALSE(cleaned.contains(gone)) << gone;
}

TEST(OdfPartCleaners, ManifestLosesTheDroppedEntriesAndFolders) {
  const QByteArray manifest =
      R"(<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">)"
      R"(<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>)"
      R"(<manifest:file-entry manifest:full-path="Thumbnails/thumbnail.png" manifest:media-type="image/png"/>)"
      R"(<manifest:file-entry manifest:full-path="Object 1/" manifest:media-type="application/vnd.oasis.opendocument.chart"/>)"
      R"(<manifest:file-entry manifest:full-path="Object 1/content.xml" manifest:media-type="text/xml"/>)"
      R"(<manifest:file-entry manifest:full-path="Object 10/content.xml" manifest:media-type="text/xml"/>)"
      R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>)";
  // The drop set holds one file and one folder written with a trailing slash; the folder takes its
  // own entry and every entry under it.
  const QByteArray cleaned = cleanOdfManifest(
      manifest, {QStringLiteral("Thumbnails/thumbnail.png"), QStringLiteral("Object 1/")});
  // Object 10/content.xml must stay although it begins with "Object 1", so a folder only matches
  // when the whole prefix up to the slash matches.
  for (const char* kept :
       {R"(full-path="/")", "Object 10/content.xml", R"(full-path="content.xml")"})
    EXPECT_TRUE(cleaned.contains(kept)) << kept;
  // The quoted "Object 1/" matches only the full-path value of the folder entry, so this check
  // does not also hit Object 10.
  for (const char* gone : {"Thumbnails", R"("Object 1/")", "Object 1/content.xml"})
    EXPECT_FALSE(cleaned.contains(gone)) << gone;
}

TEST(OdfPartCleaners, RefuseWhatTheInspectionCannotRead) {
  // A document declaring its own entity and one with mismatched tags must both throw FormatError
  // from the content and meta cleaners rather than return output.
  const QByteArray entity = R"(<!DOCTYPE a [<!ENTITY e "secret">]><a>&e;</a>)";
  for (const QByteArray& xml : {entity, QByteArray("<a><b></a>")}) {
    EXPECT_THROW(cleanOdfContent(xml, {}), FormatError) << xml.toStdString();
    EXPECT_THROW(cleanOdfMeta(xml), FormatError) << xml.toStdString();
  }
}

} // namespace

namespace {

TEST(OdfPartCleaners, HiddenSheetsTakeTheirViewWith) {
  // The Sheets body hides only Salaries through its table style; Public's collapsed rows and
  // columns do not make Public a dropped sheet.
  const QByteArray xml = content(Sheets);
  // Without H no sheet is dropped, even one whose style hides it.
  EXPECT_EQ(odfDroppedSheets(xml, optionsOf("")), QSet<QString>());
  ASSERT_EQ(odfDroppedSheets(xml, optionsOf("H")), QSet<QString>{QStringLiteral("Salaries")});
  const QByteArray settings =
      R"(<?xml version="1.0" encoding="UTF-8"?><office:document-settings xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0"><office:settings><config:config-item-set config:name="ooo:view-settings">)"
      R"(<config:config-item config:name="ActiveTable" config:type="string">Salaries</config:config-item>)"
      R"(<config:config-item-map-named config:name="Tables"><config:config-item-map-entry config:name="Public"><config:config-item config:name="CursorPositionX" config:type="int">1</config:config-item></config:config-item-map-entry>)"
      R"(<config:config-item-map-entry config:name="Salaries"><config:config-item config:name="CursorPositionX" config:type="int">2</config:config-item></config:config-item-map-entry></config:config-item-map-named>)"
      R"(<config:config-item-map-named config:name="ScriptConfiguration"><config:config-item-map-entry config:name="Salaries"><config:config-item config:name="CodeName" config:type="string">Sheet2</config:config-item></config:config-item-map-entry></config:config-item-map-named>)"
      R"(</config:config-item-set></office:settings></office:document-settings>)";
  // Given the dropped set, the settings cleaner must remove every mention of Salaries: the
  // ActiveTable value, its entry in Tables and its entry in ScriptConfiguration.
  const QByteArray cleaned = cleanOdfSettings(settings, {QStringLiteral("Salaries")});
  // Public's own Tables entry must survive, so only the entries named by a dropped sheet go.
  EXPECT_TRUE(cleaned.contains(R"(config:name="Public")")) << cleaned.toStdString();
  EXPECT_FALSE(cleaned.contains("Salaries")) << cleaned.toStdString();
}

} // namespace
