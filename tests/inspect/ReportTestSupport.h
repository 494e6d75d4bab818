#pragma once

#include "ReportReaders.h"
#include "ReportSink.h"
#include "ReportValues.h"

#include <QFile>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <ctime>

// Collects report lines.
class LineSink : public ReportSink {
public:
  QStringList lines;
  void appendLine(const QString& line) override { lines << line; }
};

// Readers that stand in for the property sets and shortcut files: a plain
// file carries no property sets, and a shortcut points where the map says.
struct FakeReaders {
  QStringList propertySetCalls;
  QMap<QString, TLinkFileInfo> links;

  ReportReaders readers() {
    return {
        [this](const QString& fileName, ReportValues&, ReportSink&, const std::function<void()>&) {
          propertySetCalls << fileName;
          return false;
        },
        [this](const QString& fileName) { return links.value(fileName); }};
  }
};

// Report times are local: every test runs in a fixed zone, nine hours east of UTC.
class FixedZone : public ::testing::Environment {
public:
  void SetUp() override {
    qputenv("TZ", "JST-9");
    tzset();
  }
};

// Sets the access and modification times of a file to the given UTC moment.
inline bool setFileTimesUtc(const QString& path, const QDateTime& utc) {
  QFile file(path);
  return file.open(QIODevice::ReadWrite) && file.setFileTime(utc, QFileDevice::FileAccessTime) &&
         file.setFileTime(utc, QFileDevice::FileModificationTime);
}
