#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class ZipArchive;

// The relationships of a whole OOXML package, followed from the package's
// own relationships part by part. Parts are known only through them; a part
// that nothing refers to is left for unreferenced().
class OoxmlPackage {
public:
  // Beyond this many parts a package is refused as no document has them.
  static constexpr int kMaxParts = 20'000;

  struct Relationship {
    QString source; // the part it belongs to; empty for the package itself
    QString id;
    QString type;   // the last segment of the type URI, e.g. "comments"
    QString target; // the part's entry name, or the external reference as written
    bool external = false;
  };

  // Throws FormatError when a relationships part is damaged.
  explicit OoxmlPackage(const ZipArchive& zip);

  // In the order the parts were reached, package first: a part comes after
  // the part that refers to it.
  const QList<Relationship>& relationships() const { return relationships_; }
  // The part a relationship id of a source part names; empty when none.
  QString target(const QString& source, const QString& id) const;
  // Entries of the archive that no relationship reaches and that are not
  // the package's own bookkeeping.
  QStringList unreferenced() const;

private:
  void readRelationships(const ZipArchive& zip, const QString& source);

  QList<Relationship> relationships_;
  QSet<QString> reached_;
  QHash<QString, QString> byId_; // source + '\n' + id -> target
  QStringList entries_;
};

// The entry name of a part's relationships part ("word/_rels/document.xml.rels").
QString relationshipsPartOf(const QString& part);
