#include "OfficeValueText.h"

#include "OfficeProperties.h"
#include "ReportValues.h"

void fillReportValues(const OfficeProperties& properties, ReportValues& values,
                      const QLocale& locale) {
  values.TitleStr = properties.title;
  values.hyoudaiStr = properties.subject;
  values.commentStr = properties.comments;
  values.sakuseisyaStr = properties.author;
  values.zenkaihozonsyaStr = properties.lastAuthor;
  values.kaiteibangouStr = properties.revisionNumber;
  values.tagStr = properties.keywords;
  values.bunruikoumokuStr = properties.category;
  values.programumeiStr = properties.applicationName;
  values.kaisyaStr = properties.company;
  values.managerStr = properties.manager;
  values.contentssakuseidateStr = officeDateText(properties.creationDate, locale);
  values.zenkaihozondateStr = officeDateText(properties.lastSaveTime, locale);
}

QString officeDateText(const QDateTime& dateTime, const QLocale& locale) {
  if (!dateTime.isValid())
    return QString();
  return locale.toString(dateTime.toLocalTime(), QLocale::ShortFormat);
}
