#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

// What a first reading of content.xml or styles.xml tells the cleaner before
// it writes: which styles hide what uses them, and which paragraphs a hidden
// paragraph field hides.
struct OdfContentPlan {
  QSet<QString> hiddenTextStyles;
  QSet<QString> hiddenTableStyles;
  QSet<QString> hiddenPageStyles;
  QSet<qint64> hiddenParagraphs; // ordinals of their start tags
  QStringList hiddenTableNames;
  int tables = 0;
  int hiddenTables = 0;
  int pages = 0;
  int hiddenPages = 0;

  // Sheets and slides go only while one stays: a document needs one.
  bool dropsHiddenTables() const { return hiddenTables < tables; }
  bool dropsHiddenPages() const { return hiddenPages < pages; }
};

// Throws FormatError on XML that cannot be read.
OdfContentPlan planOdfContent(const QByteArray& xml, const QSet<QString>& hiddenTextStyles);
