/*
 * Follows an OOXML package's relationships breadth-first from the package's own relationships
 * part. Each part reached is queued once, so its relationships part is read once. External targets
 * are recorded but never followed. The map from source and id backs target(). unreferenced()
 * removes reached parts and their relationships parts from the archive's entries.
 */
#include "OoxmlPackage.h"

#include "FormatError.h"
#include "XmlScanner.h"
#include "office/PartName.h"
#include "office/ZipArchive.h"

#include <QQueue>

namespace {

QString shortType(const QString& type) {
  // Keeps what follows the last slash: "a/b/comments" gives "comments". With no slash, lastIndexOf
  // gives -1 and the whole string is kept.
  return type.mid(type.lastIndexOf(u'/') + 1);
}

// A target relative to its source part's folder, or to the package root
// when it starts with "/".
QString resolved(const QString& source, const QString& target) {
  if (target.startsWith(u'/'))
    return packagePartName(target);
  const qsizetype slash = source.lastIndexOf(u'/');
  // Source "word/document.xml" with target "media/a.png" gives "/word/media/a.png" before
  // packagePartName. An empty source gives "/" plus the target.
  return packagePartName(QLatin1Char('/') + source.left(slash + 1) + target);
}

} // namespace

QString relationshipsPartOf(const QString& part) {
  const qsizetype slash = part.lastIndexOf(u'/');
  return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) +
         QStringLiteral(".rels");
}

OoxmlPackage::OoxmlPackage(const ZipArchive& zip)
    : entries_(zip.names()) {
  QQueue<QString> parts;
  // The empty name stands for the package itself.
  parts.enqueue(QString());
  reached_.insert(QString());
  while (!parts.isEmpty()) {
    const QString source = parts.dequeue();
    // Only the relationships appended for this source are examined for new parts.
    const qsizetype before = relationships_.size();
    readRelationships(zip, source);
    for (qsizetype i = before; i < relationships_.size(); ++i) {
      const Relationship& relationship = relationships_.at(i);
      if (relationship.external || reached_.contains(relationship.target))
        continue;
      // The limit is checked before each new part is added, and the package's own empty entry
      // counts toward it.
      if (reached_.size() >= kMaxParts)
        throw FormatError("more parts than any document has");
      reached_.insert(relationship.target);
      parts.enqueue(relationship.target);
    }
  }
}

void OoxmlPackage::readRelationships(const ZipArchive& zip, const QString& source) {
  const auto xml =
      zip.read(source.isEmpty() ? QStringLiteral("_rels/.rels") : relationshipsPartOf(source));
  if (!xml)
    return;
  XmlScanner scanner(*xml);
  while (scanner.next()) {
    if (!scanner.is(u"Relationship"))
      continue;
    Relationship relationship;
    relationship.source = source;
    relationship.id = scanner.attribute(u"Id");
    relationship.type = shortType(scanner.attribute(u"Type"));
    relationship.external =
        scanner.attribute(u"TargetMode").compare(u"External", Qt::CaseInsensitive) == 0;
    const QString target = scanner.attribute(u"Target");
    relationship.target = relationship.external ? target : resolved(source, target);
    // An internal target missing from the archive is neither recorded nor followed.
    if (!relationship.external && !zip.contains(relationship.target))
      continue;
    // A repeated id in one source overwrites the earlier target here, while both stay in
    // relationships_.
    byId_.insert(source + u'\n' + relationship.id, relationship.target);
    relationships_.append(relationship);
  }
}

QString OoxmlPackage::target(const QString& source, const QString& id) const {
  return byId_.value(source + u'\n' + id);
}

QStringList OoxmlPackage::unreferenced() const {
  QSet<QString> bookkeeping{QStringLiteral("[Content_Types].xml")};
  for (const QString& part : reached_)
    bookkeeping.insert(part.isEmpty() ? QStringLiteral("_rels/.rels") : relationshipsPartOf(part));
  QStringList left;
  for (const QString& entry : entries_) {
    // Directory entries, the ones ending in "/", are skipped.
    if (entry.endsWith(u'/') || reached_.contains(entry) || bookkeeping.contains(entry))
      continue;
    left.append(entry);
  }
  return left;
}
