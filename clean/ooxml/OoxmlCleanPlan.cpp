/*
 * Decides which parts of an OOXML package a clean copy keeps, and rewrites the relationships of
 * the parts it keeps. partsThatGo marks internal targets by relationship type and options, and by
 * content (comment-only worksheet drawings, hidden slides). For a workbook it also marks the
 * hidden sheets and the calculation chain. planClean then walks relationships breadth first from
 * the package root and keeps each target reached without passing through a part that goes, so
 * parts reached only through dropped ones go too. Each reached part's relationships are then
 * written again, with the removed ids recorded per source in goneIds. Part names are compared in
 * lower case.
 */
#include "OoxmlCleanPlan.h"

#include "DanglingReferences.h"
#include "XmlEdit.h"
#include "XmlTree.h"
#include "office/ZipArchive.h"

#include <QQueue>

namespace {

bool typeGoes(const QString& type, const CleanOptions& options) {
  // Types in always go whatever the options; each other set goes only with its option.
  static const QSet<QString> always{QStringLiteral("core-properties"),
                                    QStringLiteral("extended-properties"),
                                    QStringLiteral("extendedProperties"),
                                    QStringLiteral("custom-properties"),
                                    QStringLiteral("customProperties"),
                                    QStringLiteral("thumbnail"),
                                    QStringLiteral("comments"),
                                    QStringLiteral("commentsExtended"),
                                    QStringLiteral("commentsIds"),
                                    QStringLiteral("commentsExtensible"),
                                    QStringLiteral("people"),
                                    QStringLiteral("person"),
                                    QStringLiteral("threadedComment"),
                                    QStringLiteral("commentAuthors"),
                                    QStringLiteral("authors"),
                                    QStringLiteral("usernames"),
                                    QStringLiteral("printerSettings"),
                                    QStringLiteral("customXml"),
                                    QStringLiteral("revisionHeaders"),
                                    QStringLiteral("revisionLog")};
  static const QSet<QString> notes{QStringLiteral("notesSlide")};
  static const QSet<QString> attachments{QStringLiteral("oleObject"), QStringLiteral("package")};
  static const QSet<QString> macros{QStringLiteral("vbaProject"),
                                    QStringLiteral("wordVbaData"),
                                    QStringLiteral("vbaProjectSignature"),
                                    QStringLiteral("keyMapCustomizations"),
                                    QStringLiteral("attachedToolbars"),
                                    QStringLiteral("control"),
                                    QStringLiteral("activeXControlBinary"),
                                    QStringLiteral("webextension"),
                                    QStringLiteral("webextensiontaskpanes"),
                                    QStringLiteral("taskpanes")};
  static const QSet<QString> links{QStringLiteral("externalLink"), QStringLiteral("connections"),
                                   QStringLiteral("queryTable")};
  return always.contains(type) || (options.removeNotes && notes.contains(type)) ||
         (options.removeAttachments && attachments.contains(type)) ||
         (options.removeMacros && macros.contains(type)) ||
         (options.removeLinks && links.contains(type));
}

// External references that go: the attached template always, every other
// reference to data outside the file when links go. Hyperlinks are what the
// reader clicks on and stay.
bool externalGoes(const QString& type, const CleanOptions& options) {
  // Example: "attachedTemplate" goes even without removeLinks. With removeLinks, an external
  // relationship of any type but "hyperlink" goes.
  return type == u"attachedTemplate" || (options.removeLinks && type != u"hyperlink");
}

QByteArray readPart(const ZipArchive& zip, const QString& part) {
  // A missing part reads as empty bytes.
  return zip.read(part).value_or(QByteArray());
}

// A legacy drawing that holds nothing but the shapes of comments.
bool holdsOnlyComments(const QByteArray& vml) {
  const XmlNode root = parseXml(vml);
  bool note = false;
  bool other = false;
  std::function<void(const XmlNode&)> walk = [&](const XmlNode& node) {
    if (node.is(u"ClientData"))
      (node.attribute(u"ObjectType") == u"Note" ? note : other) = true;
    for (const XmlNode& child : node.children)
      if (!child.isText)
        walk(child);
  };
  walk(root);
  return note && !other;
}

bool slideHidden(const QByteArray& slide) {
  const XmlNode root = parseXml(slide);
  const QString show = root.attribute(u"show");
  // Only a root sld element counts. A show of "0", "false" or "off" hides the slide, and no show
  // attribute leaves it shown.
  return root.is(u"sld") && (show == u"0" || show == u"false" || show == u"off");
}

// Worksheets of a workbook that are hidden or very hidden.
void addHiddenSheets(const ZipArchive& zip, const OoxmlPackage& package, const QString& workbook,
                     QSet<QString>& goes) {
  const XmlNode root = parseXml(readPart(zip, workbook));
  const XmlNode* sheets = root.child(u"sheets");
  if (!sheets)
    return;
  bool any = false;
  for (const XmlNode& sheet : sheets->children) {
    const QString state = sheet.attribute(u"state");
    if (!sheet.is(u"sheet") || (state != u"hidden" && state != u"veryHidden"))
      continue;
    for (const QXmlStreamAttribute& attribute : sheet.attributes)
      if (isRelationshipNamespace(attribute.namespaceUri()) && attribute.name() == u"id") {
        // The sheet's relationship id is resolved against the workbook to its part, then
        // lower-cased like every name in goes.
        goes.insert(package.target(workbook, attribute.value().toString()).toLower());
        any = true;
      }
  }
  if (any) // the calculation chain counts sheets by position; the office rebuilds it
    for (const OoxmlPackage::Relationship& link : package.relationships())
      if (link.source == workbook && link.type == u"calcChain")
        goes.insert(link.target.toLower());
}

bool contentGoes(const ZipArchive& zip, const OoxmlPackage::Relationship& link,
                 const CleanOptions& options) {
  // Only drawings that a worksheet links are read; all others are judged by type alone.
  if (link.type == u"vmlDrawing" && link.source.contains(u"worksheets/"))
    return holdsOnlyComments(readPart(zip, link.target));
  if (link.type == u"slide" && options.removeHidden)
    return slideHidden(readPart(zip, link.target));
  return false;
}

QSet<QString> partsThatGo(const ZipArchive& zip, const OoxmlPackage& package,
                          const CleanOptions& options) {
  QSet<QString> goes;
  for (const OoxmlPackage::Relationship& link : package.relationships()) {
    if (link.external)
      continue;
    if (typeGoes(link.type, options) || contentGoes(zip, link, options))
      goes.insert(link.target.toLower());
    // The officeDocument target is parsed to see whether it is a workbook before its hidden sheets
    // are read.
    if (link.type == u"officeDocument" && options.removeHidden &&
        parseXml(readPart(zip, link.target)).is(u"workbook"))
      addHiddenSheets(zip, package, link.target, goes);
  }
  return goes;
}

// The package's relationships again without those that went; their ids go
// into gone.
QByteArray keptRelationships(const QByteArray& rels, const QString& source,
                             const OoxmlPackage& package, const OoxmlCleanPlan& plan,
                             const CleanOptions& options, QSet<QString>& gone) {
  XmlNode root = parseXml(rels);
  editElements(root, [&](const XmlNode&, XmlNode& element) {
    if (!element.is(u"Relationship"))
      return Fate::Keep;
    const QString id = element.attribute(u"Id");
    const QString type = element.attribute(u"Type");
    const bool external =
        element.attribute(u"TargetMode").compare(u"External", Qt::CaseInsensitive) == 0;
    // External types are compared by their last path segment, e.g.
    // ".../relationships/attachedTemplate" gives "attachedTemplate". An internal relationship goes
    // when its resolved target is not kept.
    const bool goes = external ? externalGoes(type.mid(type.lastIndexOf(u'/') + 1), options)
                               : !plan.keeps(package.target(source, id));
    if (goes)
      gone.insert(id);
    return goes ? Fate::Remove : Fate::Keep;
  });
  return writeXml(root);
}

} // namespace

// Maps a relationships part to its source. In "word/_rels/document.xml.rels" the last slash is at
// 10 and the folder is "word/_rels/", which gives "word/" plus "document.xml". "_rels/.rels" in
// any case gives "" for the package root. A name outside a _rels folder, or one not ending in
// .rels, gives nullopt.
std::optional<QString> relationshipsSource(const QString& entry) {
  if (entry.compare(u"_rels/.rels", Qt::CaseInsensitive) == 0)
    return QString();
  const qsizetype slash = entry.lastIndexOf(u'/');
  const QStringView folder = QStringView(entry).left(slash + 1);
  if (!folder.endsWith(u"_rels/") || !entry.endsWith(u".rels"))
    return std::nullopt;
  return folder.left(folder.size() - 6).toString() +
         entry.mid(slash + 1, entry.size() - slash - 1 - 5);
}

OoxmlCleanPlan planClean(const ZipArchive& zip, const OoxmlPackage& package,
                         const CleanOptions& options) {
  const QSet<QString> goes = partsThatGo(zip, package, options);
  // Each relationship is listed under its source, so the walk can find a part's outgoing links.
  QHash<QString, QList<const OoxmlPackage::Relationship*>> bySource;
  for (const OoxmlPackage::Relationship& link : package.relationships())
    bySource[link.source].append(&link);

  OoxmlCleanPlan plan;
  // reached keeps the targets as written and grows while the loop reads it by index, which makes
  // the walk breadth first. seen holds lower-cased names, so each part is visited once whatever
  // its case.
  QStringList reached{QString()};
  QSet<QString> seen{QString()};
  for (qsizetype i = 0; i < reached.size(); ++i)
    for (const OoxmlPackage::Relationship* link : bySource.value(reached.at(i))) {
      const QString part = link->target.toLower();
      // A dropped part is neither kept nor walked, so anything only it links to is never reached.
      if (link->external || goes.contains(part) || seen.contains(part))
        continue;
      seen.insert(part);
      reached.append(link->target);
      plan.kept.insert(part);
      plan.typeOf.insert(part, link->type);
    }

  // keptRelationships passes targets to plan.keeps(), so the walk above must fill plan.kept first.
  // Parts that were not reached get no rewritten relationships.
  for (const QString& source : reached) {
    const QString relsPart =
        source.isEmpty() ? QStringLiteral("_rels/.rels") : relationshipsPartOf(source);
    if (const auto rels = zip.read(relsPart)) {
      // operator[] creates the source's set even when no id goes.
      QSet<QString>& gone = plan.goneIds[source.toLower()];
      plan.relationships.insert(source.toLower(),
                                keptRelationships(*rels, source, package, plan, options, gone));
    }
  }
  return plan;
}
