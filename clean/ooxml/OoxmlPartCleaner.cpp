#include "OoxmlPartCleaner.h"

#include "findings/FindInLegacyOffice.h"

#include "ContentTypesCleaner.h"
#include "DanglingReferences.h"
#include "FormatError.h"
#include "PictureFilter.h"
#include "SharedStrings.h"
#include "SheetCleaner.h"
#include "SlideCleaner.h"
#include "WordCleaner.h"
#include "XmlTree.h"
#include "findings/OoxmlPackage.h"
#include "office/ZipArchive.h"

namespace {

// Embedded packages are cleaned this many levels deep, as deep as they are
// inspected.
constexpr int kMaxDepth = 3;

struct PackageClean {
  const OoxmlCleanPlan& plan;
  const CleanOptions& options;
  const QString& prefix;
  int depth;
  QStringList& kept;
  QHash<QString, XmlNode> trees; // cleaned XML parts, written once all are cleaned
  SlideSize slideSize = {};
};

bool isXmlPart(const QString& name) {
  return name.endsWith(u".xml", Qt::CaseInsensitive) || name.endsWith(u".vml", Qt::CaseInsensitive);
}

bool isPicture(const QString& type) {
  return type == u"image" || type == u"hdphoto";
}

XmlNode cleanedXml(const QString& name, const QByteArray& content, const PackageClean& clean) {
  XmlNode root = parseXml(content);
  const QString part = name.toLower();
  const QSet<QString> gone = clean.plan.goneIds.value(part);
  if (isWordPart(root))
    cleanWordPart(root, clean.options);
  else if (root.is(u"workbook"))
    cleanWorkbook(root, gone, clean.options);
  else if (root.is(u"worksheet") && clean.options.removeHidden)
    cleanWorksheet(root);
  else if (root.is(u"sld") && clean.options.removeHidden)
    cleanSlide(root, clean.slideSize);
  dropDanglingReferences(root, gone);
  return root;
}

PartDecision replaced(QByteArray content) {
  return {PartDecision::Kind::Replace, std::move(content)};
}

constexpr char CompoundFileSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// An OLE object stays whole unless attachments go (a file wrapped in it, an
// old document): what it carries is kept with it, and the result says so.
void keepEmbeddedObject(const QString& name, const QByteArray& content, PackageClean& clean) {
  QList<Finding> inside;
  findInLegacyOfficeBytes(content, inside);
  for (const Finding& finding : inside)
    clean.kept.append(clean.prefix + name + u'!' + finding.where);
}

PartDecision cleanedPart(const QString& name, const QByteArray& content, PackageClean& clean) {
  const QString type = clean.plan.typeOf.value(name.toLower());
  if (isPicture(type)) {
    if (const auto picture = filterPicture(content))
      return replaced(*picture);
    clean.kept.append(clean.prefix + name); // a format the filter does not take: as it was
    return {};
  }
  if ((type == u"oleObject" || type == u"package") && content.startsWith("PK")) {
    if (clean.depth + 1 >= kMaxDepth)
      return {};
    try {
      const ZipArchive inner(content);
      return replaced(cleanOoxmlPackage(inner, clean.options, clean.prefix + name + u'!',
                                        clean.depth + 1, clean.kept));
    } catch (const FormatError&) {
      return {}; // not a package we clean: it stays an attachment as it was
    }
  }
  if (type == u"oleObject" && content.startsWith(CompoundFileSignature)) {
    keepEmbeddedObject(name, content, clean);
    return {};
  }
  if (type == u"pivotCacheDefinition") // the pivot table cannot work without its cache
    clean.kept.append(clean.prefix + name);
  if (!isXmlPart(name))
    return {};
  clean.trees.insert(name, cleanedXml(name, content, clean));
  return {PartDecision::Kind::Replace, {}}; // written from its tree
}

// Cells went with hidden sheets, rows and columns: their strings go too.
void compactStrings(PackageClean& clean) {
  XmlNode* table = nullptr;
  std::vector<XmlNode*> worksheets;
  for (auto it = clean.trees.begin(); it != clean.trees.end(); ++it) {
    if (it->is(u"sst"))
      table = &*it;
    else if (it->is(u"worksheet"))
      worksheets.push_back(&*it);
  }
  if (table)
    compactSharedStrings(*table, worksheets);
}

QSet<QString> keptEntries(const OoxmlCleanPlan& plan) {
  QSet<QString> entries = plan.kept;
  for (auto it = plan.relationships.cbegin(); it != plan.relationships.cend(); ++it)
    entries.insert(it.key().isEmpty() ? QStringLiteral("_rels/.rels")
                                      : relationshipsPartOf(it.key()).toLower());
  return entries;
}

// What becomes of one entry; XML parts are cleaned into clean.trees.
PartDecision decide(const ZipArchive& zip, const QString& name, const QSet<QString>& entries,
                    PackageClean& clean) {
  const OoxmlCleanPlan& plan = clean.plan;
  const CleanOptions& options = clean.options;
  if (name.endsWith(u'/'))
    return PartDecision{};
  if (name.compare(u"[Content_Types].xml", Qt::CaseInsensitive) == 0)
    return replaced(
        cleanContentTypes(zip.read(name).value_or(QByteArray()), entries, options.removeMacros));
  if (const auto source = relationshipsSource(name)) {
    const auto rels = plan.relationships.constFind(source->toLower());
    if (rels != plan.relationships.cend() && entries.contains(name.toLower()))
      return replaced(*rels);
    return PartDecision{PartDecision::Kind::Drop, {}};
  }
  if (!plan.keeps(name))
    return PartDecision{PartDecision::Kind::Drop, {}};
  return cleanedPart(name, zip.read(name).value_or(QByteArray()), clean);
}

} // namespace

QByteArray cleanOoxmlPackage(const ZipArchive& zip, const CleanOptions& options,
                             const QString& prefix, int depth, QStringList& kept) {
  const OoxmlPackage package(zip);
  // Anything else in a zip (an OpenDocument file, an archive) would lose every
  // part, as no relationship reaches them.
  if (std::none_of(package.relationships().begin(), package.relationships().end(),
                   [](const OoxmlPackage::Relationship& link) {
                     return link.source.isEmpty() && link.type == u"officeDocument" &&
                            !link.external;
                   }))
    throw FormatError("no document in the package");
  const OoxmlCleanPlan plan = planClean(zip, package, options);
  const QSet<QString> entries = keptEntries(plan);
  PackageClean clean{plan, options, prefix, depth, kept, {}, {}};
  for (const OoxmlPackage::Relationship& link : package.relationships())
    if (link.type == u"officeDocument" && options.removeHidden)
      clean.slideSize = slideSizeOf(parseXml(zip.read(link.target).value_or(QByteArray())));
  QHash<QString, PartDecision> decisions;
  for (const QString& name : zip.names())
    decisions.insert(name, decide(zip, name, entries, clean));
  if (options.removeHidden)
    compactStrings(clean);
  return rewrittenPackage(zip, [&](const QString& name, const QByteArray&) {
    const auto tree = clean.trees.constFind(name);
    return tree != clean.trees.cend() ? replaced(writeXml(*tree)) : decisions.value(name);
  });
}
