/*
 * Writes inspections as indented JSON. inspectionsJson pairs each Inspection's path with its
 * findings, each made by findingJson. findingJson takes the English side of the two-language texts
 * whatever language the settings choose, so the output does not change with the interface
 * language.
 */
#include "InspectionJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QJsonObject findingJson(const Finding& finding) {
  return {{QStringLiteral("category"), categoryName(finding.category)},
          {QStringLiteral("what"), finding.what.en},
          {QStringLiteral("value"), finding.value},
          {QStringLiteral("where"), finding.where},
          {QStringLiteral("risk"), finding.risk.en},
          {QStringLiteral("count"), finding.count}};
}

QByteArray inspectionsJson(const QList<Inspection>& inspections) {
  QJsonArray files;
  for (const Inspection& inspection : inspections) {
    QJsonArray findings;
    for (const Finding& finding : inspection.findings)
      findings.append(findingJson(finding));
    files.append(QJsonObject{{QStringLiteral("path"), inspection.path},
                             {QStringLiteral("findings"), findings}});
  }
  return QJsonDocument(files).toJson(QJsonDocument::Indented);
}
