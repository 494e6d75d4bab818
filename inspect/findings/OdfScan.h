#pragma once

#include "Finding.h"

#include <QString>

class ZipArchive;

// What the readers of one OpenDocument package share.
struct OdfScan {
  // All parts of a package together are read up to this many bytes.
  static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

  const ZipArchive& zip;
  QList<Finding>& findings;
  qint64 bytesRead = 0;

  // The part's bytes (empty when missing), counted against kMaxBytes;
  // throws FormatError beyond.
  QByteArray read(const QString& part);
  void add(FindingCategory category, const FindingText& what, const QString& value,
           const QString& part, const FindingText& risk, int count = 1);
};

void findInOdfMeta(OdfScan& scan, const QString& part);
// content.xml and styles.xml of the document or of an embedded object.
void findInOdfContent(OdfScan& scan, const QString& part);
void findInOdfSettings(OdfScan& scan, const QString& part);
