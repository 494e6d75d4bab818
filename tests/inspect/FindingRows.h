#pragma once

#include "findings/Finding.h"

#include <QTextStream>

#include <gtest/gtest.h>

// One finding a fixture must give (or, with absent, must not give): its
// category, a part of its value and a part of where it sits; count 0 is any.
struct FindingRow {
  const char* fixture;
  FindingCategory category;
  const char* value;
  const char* where;
  int count = 0;
  bool absent = false;
};

inline bool matches(const Finding& finding, const FindingRow& row) {
  return finding.category == row.category && finding.value.contains(QString::fromUtf8(row.value)) &&
         finding.where.contains(QString::fromUtf8(row.where)) &&
         (row.count == 0 || finding.count == row.count);
}

inline std::string listed(const QList<Finding>& findings) {
  QString text;
  QTextStream out(&text);
  for (const Finding& f : findings)
    out << categoryName(f.category) << " | " << f.value << " | " << f.where << " | " << f.count
        << "\n";
  return text.toStdString();
}

inline void expectRow(const QList<Finding>& findings, const FindingRow& row) {
  const bool found = std::any_of(findings.cbegin(), findings.cend(),
                                 [&](const Finding& f) { return matches(f, row); });
  EXPECT_EQ(found, !row.absent) << row.fixture << ": " << categoryName(row.category).toStdString()
                                << " '" << row.value << "' at '" << row.where << "'\nfound:\n"
                                << listed(findings);
}

inline QString fixturePath(const char* folder, const char* name) {
  return QStringLiteral(TESSALY_TEST_DATA "/") + QString::fromUtf8(folder) + u'/' +
         QString::fromUtf8(name);
}
