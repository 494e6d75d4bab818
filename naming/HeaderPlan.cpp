#include "HeaderPlan.h"

#include "Placeholder.h"
#include "TrimBlanks.h"

#include <array>

HeaderPlan HeaderPlan::make(const QStringList& headerList, const QString& zoneItem,
                            const QString& name, const QString& separator) {
  const bool zoneRemoves = isPlaceholder(zoneItem);
  const QString zoneHeader = trimBlanks(zoneItem);
  const QString existing = existingHeader(headerList, zoneItem, name);

  HeaderPlan plan;
  if (existing.isNull()) {
    if (!zoneRemoves && !name.startsWith(zoneHeader))
      plan = {Case::Add, zoneHeader + separator + name};
  } else if (zoneRemoves) {
    plan = {Case::Remove, withoutHead(name, existing)};
  } else {
    plan = {Case::Exchange, zoneHeader + separator + withoutHead(name, existing)};
  }
  // A blank-padded twin of the zone's header in the list would give the name
  // it already has: there is nothing to rename then.
  if (plan.newName == name)
    plan = {};
  return plan;
}

QString HeaderPlan::existingHeader(const QStringList& headerList, const QString& zoneItem,
                                   const QString& name) {
  for (const QString& item : headerList) {
    if (item == zoneItem || isPlaceholder(item))
      continue;
    const QString header = trimBlanks(item);
    // A blank item is no header; every name would start with it.
    if (!header.isEmpty() && name.startsWith(header))
      return header;
  }
  return QString();
}

QString HeaderPlan::withoutHead(const QString& name, const QString& header) {
  static const std::array<QChar, 3> kSeparators{u'_', u'-', u' '};
  const QStringView rest = QStringView(name).mid(header.size());
  for (QChar separator : kSeparators) {
    if (rest.startsWith(separator))
      return rest.mid(1).toString();
  }
  return rest.toString();
}
