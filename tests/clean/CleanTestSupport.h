/*
 * Helpers shared by the clean tests. They build fixture paths under the clean data folder, read
 * whole files, snapshot a file so a test can prove it was never rewritten, and list findings as
 * text for failure messages.
 */
#pragma once

#include "findings/Finding.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

inline QString cleanFixture(const QString& name) {
  return QStringLiteral(TESSALY_TEST_DATA "/clean/") + name;
}

inline QByteArray fileBytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, just like an empty file.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's bytes and time, to show that it was never written.
struct Untouched {
  // Compares the SHA-256 of the bytes and the modification time, so a rewrite that puts back the
  // same bytes still fails.
  explicit Untouched(const QString& path)
      : path_(path)
      , hash_(QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Sha256))
      , modified_(QFileInfo(path).lastModified()) {}

  void check() const {
    EXPECT_EQ(QCryptographicHash::hash(fileBytes(path_), QCryptographicHash::Sha256), hash_)
        << path_.toStdString();
    EXPECT_EQ(QFileInfo(path_).lastModified(), modified_) << path_.toStdString();
  }

private:
  QString path_;
  QByteArray hash_;
  QDateTime modified_;
};

// One line per finding: category name, value and place, separated by " | ".
inline std::string findingList(const QList<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings)
    text += categoryName(f.category).toStdString() + " | " + f.value.toStdString() + " | " +
            f.where.toStdString() + "\n";
  return text;
}
