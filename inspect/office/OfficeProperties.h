#pragma once

#include <QDateTime>
#include <QString>

// The thirteen built-in document properties as a document stores them. A
// date the document does not carry is an invalid QDateTime.
struct OfficeProperties {
  QString title;
  QString subject;
  QString comments;
  QString author;
  QString lastAuthor;
  QString revisionNumber;
  QString keywords;
  QString category;
  QString applicationName;
  QString company;
  QString manager;
  QDateTime creationDate;
  QDateTime lastSaveTime;
};
