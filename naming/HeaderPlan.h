#pragma once

#include <QString>
#include <QStringList>

// What a header zone does with one name: the case and the new name. Pure
// text work; the file operation follows from it.
struct HeaderPlan {
  enum class Case { Nothing, Add, Remove, Exchange };

  Case headerCase = Case::Nothing;
  QString newName;

  // headerList is searched for a header the name already carries; zoneItem
  // is the zone's own list item, untrimmed; separator follows a new header.
  static HeaderPlan make(const QStringList& headerList, const QString& zoneItem,
                         const QString& name, const QString& separator);

  // The first item of the list, other than the zone's own item and the
  // placeholder, whose trimmed text begins the name; null when none does.
  static QString existingHeader(const QStringList& headerList, const QString& zoneItem,
                                const QString& name);
  // The name without the header and the one separator character after it,
  // whichever separator that is.
  static QString withoutHead(const QString& name, const QString& header);
};
