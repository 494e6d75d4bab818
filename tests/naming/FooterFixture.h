#pragma once

#include "NamingContext.h"
#include "QtPrinters.h"
#include "RecordingPropertyCheckPort.h"
#include "RecordingUserPort.h"
#include "TempDir.h"
#include "TestMimeTypes.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

#include <gtest/gtest.h>

// A fresh folder, the settings, a recording user and property port, and the
// clock fixed at 2023-12-15 14:05:09.
class FooterFixture : public ::testing::Test {
protected:
  void SetUp() override { registerTestMimeTypes(); }

  // "name:content" for each file and "name/" for each folder, sorted, hidden
  // entries included; links as "name->target".
  QStringList listing(const QString& sub = QString()) const {
    QStringList out;
    for (const QString& name : tmp.entries(sub)) {
      const QString rel = sub.isEmpty() ? name : sub + QLatin1Char('/') + name;
      const QFileInfo info(tmp.file(rel));
      if (info.isSymLink())
        out << name + QStringLiteral("->") +
                   QString::fromStdString(
                       std::filesystem::read_symlink(tmp.file(rel).toStdString()).string());
      else if (info.isDir())
        out << name + QLatin1Char('/');
      else
        out << name + QLatin1Char(':') + QString::fromUtf8(tmp.read(rel));
    }
    return out;
  }

  TempDir tmp;
  TDropSettings settings;
  RecordingUserPort user;
  RecordingPropertyCheckPort property;
  NamingContext ctx{settings, user, property,
                    fixedClock(QDateTime(QDate(2023, 12, 15), QTime(14, 5, 9)))};
};
