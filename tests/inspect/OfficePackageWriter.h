#pragma once

#include "ZipWriter.h"

#include <QByteArray>
#include <QString>

// A small OOXML text document package, part by part, so that a test can
// change one thing and write it.
struct OfficePackageWriter {
  static QByteArray coreXml(const QString& body);
  static QByteArray appXml(const QString& body);

  QString mainPart = QStringLiteral("word/document.xml");
  QString mainType = QStringLiteral(
      "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
  bool withMainPart = true;
  // Relationship targets; an empty one leaves the relationship out.
  QString coreTarget = QStringLiteral("docProps/core.xml");
  QString appTarget = QStringLiteral("docProps/app.xml");
  // Entry names of the property parts; an empty one leaves the part out.
  QString coreEntry = QStringLiteral("docProps/core.xml");
  QString appEntry = QStringLiteral("docProps/app.xml");
  QByteArray core = coreXml(QStringLiteral(
      "<dc:title>Title T</dc:title><dc:subject>Subject S</dc:subject>"
      "<cp:keywords>kw1 kw2</cp:keywords><cp:category>Category G</cp:category>"
      "<dc:description>Comment C</dc:description><dc:creator>Author A</dc:creator>"
      "<cp:lastModifiedBy>Saver B</cp:lastModifiedBy><cp:revision>12</cp:revision>"
      "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2024-03-05T00:05:00Z</dcterms:created>"
      "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">2024-03-06T10:20:30Z</dcterms:modified>"));
  QByteArray app = appXml(QStringLiteral(
      "<Template>Normal.dotm</Template><Application>Microsoft Office Word</Application>"
      "<AppVersion>16.0000</AppVersion><Company>Company K</Company>"
      "<Manager>Manager M</Manager>"));

  QByteArray relsXml() const;
  QByteArray contentTypesXml() const;
  // The package's parts in a writer, to which a test may add more.
  ZipWriter writer() const;
  QByteArray build() const { return writer().build(); }
};
