#pragma once

#include "Finding.h"
#include "FindingBuilder.h"
#include "OoxmlPackage.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class ZipArchive;

// What the readers of one OOXML package share while it is inspected.
struct OoxmlScan {
  // All parts of a package together, embedded packages included, are read
  // up to this many bytes.
  static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

  const ZipArchive& zip;
  const OoxmlPackage& package;
  QList<Finding>& findings;
  QString prefix; // where an embedded package sits in its host, with "!"
  int depth = 0;
  qint64& bytesRead;

  QHash<QString, QString> people;     // author and person ids -> names
  QHash<QString, QString> sheetNames; // worksheet part -> sheet name
  qint64 slideWidth = 0;
  qint64 slideHeight = 0;

  // The part's bytes, counted against kMaxBytes; throws FormatError beyond.
  QByteArray read(const QString& part);
  void add(FindingCategory category, const FindingText& what, const QString& value,
           const QString& part, const FindingText& risk, int count = 1);
};

// The readers of the parts, by what the relationship that reaches them says.
void findPeople(OoxmlScan& scan, const QString& part);
void findComments(OoxmlScan& scan, const QString& part);
void findInWordBody(OoxmlScan& scan, const QString& part);
void findInWordSettings(OoxmlScan& scan, const QString& part);
void findInWorkbook(OoxmlScan& scan, const QString& part);
void findInWorksheet(OoxmlScan& scan, const QString& part);
void findConnections(OoxmlScan& scan, const QString& part);
void findPivotCache(OoxmlScan& scan, const QString& part);
void findSharedRevisions(OoxmlScan& scan, const QString& part);
void findInPresentation(OoxmlScan& scan, const QString& part);
void findInSlide(OoxmlScan& scan, const QString& part);
void findInNotes(OoxmlScan& scan, const QString& part);
void findCustomProperties(OoxmlScan& scan, const QString& part);
void findCustomXml(OoxmlScan& scan, const QString& part);
void findInAppProperties(OoxmlScan& scan, const QString& part);
void findPrinterSettings(OoxmlScan& scan, const QString& part);
