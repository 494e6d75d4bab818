/*
 * Walks the relationships of an OOXML package and turns what each part holds into findings.
 * inspectGuarded opens the zip and calls inspectPackage, which reads the document properties and
 * then makes two passes over the relationships. The first pass runs only the people readers, so
 * author names are known before comments are read. The second pass dispatches each part by
 * relationship type to external links, the main part, embedded objects, pictures, presence-only
 * parts or the PartRows table. Embedded zip packages recurse through inspectPackage with a longer
 * prefix and the same byte counter, and compound files go to the legacy reader. A damaged part
 * becomes an Unreadable finding unless the byte budget is already exceeded; then the error ends
 * the whole inspection.
 */
#include "FindInOoxml.h"

#include "FindInLegacyOffice.h"
#include "FindInPicture.h"
#include "FindingBuilder.h"
#include "FormatError.h"
#include "OoxmlScan.h"
#include "PropertyFindings.h"
#include "XmlScanner.h"
#include "office/OoxmlProperties.h"
#include "office/ZipArchive.h"

#include <QSet>

namespace {

// An embedded package is inspected this many levels deep.
constexpr int MaxDepth = 3;
// Parts no relationship reaches are listed one by one up to this many.
constexpr int MaxUnreferencedListed = 50;

// Declared here so that findEmbedded can recurse into packages nested inside parts.
void inspectPackage(const ZipArchive& zip, const QString& prefix, int depth, qint64& bytesRead,
                    QList<Finding>& findings);

using PartFinder = void (*)(OoxmlScan&, const QString&);

// Pairs a relationship type with the reader of the part it targets; the first row that matches
// runs.
struct PartRow {
  QStringView type;
  PartFinder finder;
};

// People first, so that the comments can name their authors.
constexpr PartRow PeopleRows[] = {
    {u"people", findPeople},  {u"person", findPeople},    {u"commentAuthors", findPeople},
    {u"authors", findPeople}, {u"usernames", findPeople},
};

// Looked up only in the second pass, after the presence-only types; a type found in neither place
// is skipped without a finding.
constexpr PartRow PartRows[] = {
    {u"comments", findComments},
    {u"threadedComment", findComments},
    {u"header", findInWordBody},
    {u"footer", findInWordBody},
    {u"footnotes", findInWordBody},
    {u"endnotes", findInWordBody},
    {u"settings", findInWordSettings},
    {u"worksheet", findInWorksheet},
    {u"connections", findConnections},
    {u"pivotCacheDefinition", findPivotCache},
    {u"revisionHeaders", findSharedRevisions},
    {u"slide", findInSlide},
    {u"notesSlide", findInNotes},
    {u"custom-properties", findCustomProperties},
    {u"customProperties", findCustomProperties},
    {u"customXml", findCustomXml},
    {u"extended-properties", findInAppProperties},
    {u"extendedProperties", findInAppProperties},
    {u"printerSettings", findPrinterSettings},
};

// The main part's reader by its root element.
void findInMainPart(OoxmlScan& scan, const QString& part) {
  // A part that cannot be read is scanned as empty, gives no root name, and no reader runs.
  XmlScanner peek(scan.zip.read(part).value_or(QByteArray()));
  const QString root = peek.next() ? peek.name().toString() : QString();
  if (root == u"document")
    findInWordBody(scan, part);
  else if (root == u"workbook")
    findInWorkbook(scan, part);
  else if (root == u"presentation")
    findInPresentation(scan, part);
}

FindingText macroRisk() {
  return bilingual(u"開いた人の環境で動くプログラムです",
                   u"Code that runs on the recipient's computer");
}

// Parts whose presence alone is the finding.
bool findByPresence(OoxmlScan& scan, const QString& type, const QString& part) {
  // Each branch adds one finding whose value and location are both the part name.
  if (type == u"thumbnail") {
    scan.add(FindingCategory::Thumbnail, bilingual(u"縮小画像", u"Thumbnail"), part, part,
             bilingual(u"保存した時の1ページ目が、後で変えた内容と違っても残っています",
                       u"Shows the first page as it was saved, even after later changes"));
  } else if (type == u"vbaProject") {
    scan.add(FindingCategory::Macro, bilingual(u"VBA マクロ", u"VBA macros"), part, part,
             macroRisk());
  } else if (type == u"control" || type == u"activeXControlBinary") {
    scan.add(FindingCategory::Macro, bilingual(u"ActiveX コントロール", u"ActiveX control"), part,
             part, macroRisk());
  } else if (type == u"webextension" || type == u"webextensiontaskpanes" || type == u"taskpanes") {
    scan.add(FindingCategory::Macro, bilingual(u"アドイン", u"Add-in"), part, part, macroRisk());
  } else {
    return false;
  }
  return true;
}

// Compared against the first bytes of an embedded part to tell a compound file from a zip package.
constexpr char CompoundFileSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// An OLE object: a legacy document, or a file wrapped by the packager.
void findInEmbeddedCompoundFile(OoxmlScan& scan, const QString& part, const QByteArray& bytes) {
  QList<Finding> inner;
  findInLegacyOfficeBytes(bytes, inner);
  for (Finding& finding : inner) {
    // Inner locations get the package prefix and the part name in front, joined by "!", such as
    // "word/embeddings/oleObject1.bin!Ole10Native".
    finding.where = scan.prefix + part + u'!' + finding.where;
    scan.findings.append(finding);
  }
}

void findEmbedded(OoxmlScan& scan, const QString& part) {
  // Only the name after the last "/" is shown; a part with no "/" shows its whole name, because
  // lastIndexOf returns -1 and mid starts at 0.
  scan.add(FindingCategory::Embedded, bilingual(u"埋め込まれたファイル", u"Embedded file"),
           part.mid(part.lastIndexOf(u'/') + 1), part,
           bilingual(u"埋め込んだファイルが、その中身と情報ごと渡ります",
                     u"The embedded file travels whole, with everything it carries"));
  const QByteArray bytes = scan.read(part);
  if (bytes.startsWith(CompoundFileSignature))
    return findInEmbeddedCompoundFile(scan, part, bytes);
  // Only zip packages recurse, and only while the next depth stays below MaxDepth; the top package
  // is depth 0, so packages at depths 0, 1 and 2 are inspected.
  if (!bytes.startsWith("PK") || scan.depth + 1 >= MaxDepth)
    return;
  const ZipArchive inner(bytes);
  inspectPackage(inner, scan.prefix + part + u'!', scan.depth + 1, scan.bytesRead, scan.findings);
}

void findPicture(OoxmlScan& scan, const QString& part) {
  findInPackagePicture(scan.read(part), scan.prefix + part, scan.findings);
}

void findExternal(OoxmlScan& scan, const OoxmlPackage::Relationship& link) {
  if (link.type == u"hyperlink")
    return; // shown in the document as a link
  // An attached template is reported as a path; every other external target is reported as an
  // external link.
  const bool path = link.type == u"attachedTemplate";
  scan.add(path ? FindingCategory::Path : FindingCategory::ExternalLink,
           path ? bilingual(u"テンプレートの場所", u"Attached template")
                : bilingual(u"外部への参照", u"Reference outside the file"),
           link.target, link.source,
           bilingual(u"参照先のサーバー、共有フォルダー、パスが分かります",
                     u"Names the server, share or path it points to"));
}

// One part's reader; a damaged part is reported and the others are read.
void findInPart(OoxmlScan& scan, const OoxmlPackage::Relationship& link, bool peoplePass) {
  try {
    // The people pass runs only the people readers and returns whatever the type, so nothing else
    // is read twice.
    if (peoplePass) {
      for (const PartRow& row : PeopleRows)
        if (link.type == row.type)
          row.finder(scan, link.target);
      return;
    }
    if (link.external)
      return findExternal(scan, link);
    if (link.type == u"officeDocument")
      return findInMainPart(scan, link.target);
    if (link.type == u"oleObject" || link.type == u"package")
      return findEmbedded(scan, link.target);
    if (link.type == u"image")
      return findPicture(scan, link.target);
    if (findByPresence(scan, link.type, link.target))
      return;
    for (const PartRow& row : PartRows)
      if (link.type == row.type)
        return row.finder(scan, link.target);
  } catch (const FormatError& error) {
    // Past the shared byte budget the error is rethrown through every enclosing findInPart, which
    // sees the same counter, up to inspectGuarded, so the remaining parts are not read.
    if (scan.bytesRead > OoxmlScan::kMaxBytes)
      throw;
    scan.findings.append(
        unreadableFinding(QString::fromUtf8(error.what()), scan.prefix + link.target));
  }
}

void findUnreferenced(OoxmlScan& scan) {
  const QStringList parts = scan.package.unreferenced();
  // At most MaxUnreferencedListed parts are named: with 57 unreferenced parts, 50 are listed and
  // one summary finding carries a count of 7.
  for (qsizetype i = 0; i < parts.size() && i < MaxUnreferencedListed; ++i)
    scan.add(FindingCategory::Unreferenced,
             bilingual(u"どこからも参照されない部品", u"Part nothing refers to"), parts.at(i),
             parts.at(i),
             bilingual(u"どの画面にも出ませんが、ファイルと一緒に渡ります",
                       u"No view shows it, but it travels with the file"));
  if (parts.size() > MaxUnreferencedListed)
    scan.add(FindingCategory::Unreferenced,
             bilingual(u"ほかの参照されない部品", u"More parts nothing refers to"), QString(),
             QString(),
             bilingual(u"どの画面にも出ませんが、ファイルと一緒に渡ります",
                       u"No view shows it, but it travels with the file"),
             static_cast<int>(parts.size() - MaxUnreferencedListed));
}

void findProperties(const ZipArchive& zip, const QString& prefix, QList<Finding>& findings) {
  for (OfficeApp app : {OfficeApp::Word, OfficeApp::Excel, OfficeApp::PowerPoint}) {
    // The first app whose properties can be read wins, and the later apps are not tried.
    if (const auto properties = readOoxmlProperties(zip, app)) {
      addPropertyFindings(*properties, prefix + QStringLiteral("docProps"), findings);
      return;
    }
  }
}

void inspectPackage(const ZipArchive& zip, const QString& prefix, int depth, qint64& bytesRead,
                    QList<Finding>& findings) {
  const OoxmlPackage package(zip);
  // bytesRead is passed in by reference so that nested packages count against the same budget as
  // the top one.
  OoxmlScan scan{zip, package, findings, prefix, depth, bytesRead, {}, {}, 0, 0};
  try {
    findProperties(zip, prefix, findings);
  } catch (const FormatError& error) {
    findings.append(
        unreadableFinding(QString::fromUtf8(error.what()), prefix + QStringLiteral("docProps")));
  }
  // Each pass starts with its own empty set, so the two passes do not share targets.
  for (bool peoplePass : {true, false}) {
    // A part reached again (a notes page refers back to its slide) is read once.
    QSet<QString> read;
    for (const OoxmlPackage::Relationship& link : package.relationships())
      if (link.external || !read.contains(link.target)) {
        read.insert(link.target);
        findInPart(scan, link, peoplePass);
      }
  }
  findUnreferenced(scan);
}

template <typename Open> void inspectGuarded(Open open, QList<Finding>& findings) {
  try {
    qint64 bytesRead = 0;
    const ZipArchive zip = open();
    inspectPackage(zip, QString(), 0, bytesRead, findings);
  } catch (const FormatError& error) {
    // A FormatError and any other standard exception both become one finding with an empty
    // location.
    findings.append(unreadableFinding(QString::fromUtf8(error.what()), QString()));
  } catch (const std::exception& error) {
    findings.append(unreadableFinding(QString::fromUtf8(error.what()), QString()));
  }
}

} // namespace

void findInOoxml(const QString& path, QList<Finding>& findings) {
  inspectGuarded([&] { return ZipArchive(path); }, findings);
}

void findInOoxml(const QByteArray& bytes, QList<Finding>& findings) {
  inspectGuarded([&] { return ZipArchive(bytes); }, findings);
}
