#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <span>

// The package's own relationships (its "_rels/.rels" part): which part each
// relationship type points to. Targets outside the package are left out.
class PackageRelationships {
public:
  // Throws FormatError when the part is not a well-formed relationships part.
  explicit PackageRelationships(const QByteArray& xml);

  // The entry name of the part that the first relationship of one of these
  // types points to; empty when there is none.
  QString target(std::span<const QStringView> types) const;

private:
  struct Relationship {
    QString type;
    QString partName;
  };
  QList<Relationship> relationships_;
};
