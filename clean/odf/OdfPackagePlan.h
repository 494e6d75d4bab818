#pragma once

#include "CleanOptions.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class ZipArchive;

// Which entries of an OpenDocument package a clean copy leaves out, read from
// the package and its manifest before anything is written.
struct OdfPackagePlan {
  QSet<QString> droppedEntries;
  // Folders whose entries all go ("Thumbnails/", "Object 1/" ...).
  QSet<QString> droppedFolders;
  // The document and each embedded one that stays: "" or "Object 1/".
  QStringList documents;
  // Per document: the common styles that hide text.
  QHash<QString, QSet<QString>> hiddenTextStyles;
  // Per document: the hidden sheets that go, whose view settings go too.
  QHash<QString, QSet<QString>> droppedSheets;
  bool encrypted = false;

  bool drops(const QString& entry) const;
  // The document folder an entry belongs to, when it is one of its own
  // parts (content.xml, styles.xml, meta.xml, settings.xml); else nullptr.
  const QString* documentOf(const QString& entry, QStringView part) const;
};

// Throws FormatError when the manifest or styles cannot be read.
OdfPackagePlan planOdfPackage(const ZipArchive& zip, const CleanOptions& options);
