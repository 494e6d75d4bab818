#pragma once

#include "ReportReaders.h"
#include "ReportSink.h"
#include "ReportValues.h"

#include <QFile>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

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
    return {[this](const QString& fileName, int, ReportValues&, ReportSink&,
                   const std::function<void()>&) {
              propertySetCalls << fileName;
              return false;
            },
            [this](const QString& fileName, int) { return links.value(fileName); }};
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

// The user's locale as the environment names it, for one scope: LC_ALL set
// to the name (unset when empty), LC_CTYPE and LANG unset.
class ScopedLocale {
public:
  explicit ScopedLocale(const char* name) {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      saved_.push_back({variable, qgetenv(variable), qEnvironmentVariableIsSet(variable)});
      qunsetenv(variable);
    }
    if (*name)
      qputenv("LC_ALL", name);
  }
  ~ScopedLocale() {
    for (const Saved& s : saved_)
      s.set ? qputenv(s.name, s.value) : qunsetenv(s.name);
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
  struct Saved {
    const char* name;
    QByteArray value;
    bool set;
  };
  std::vector<Saved> saved_;
};

// Sets the access and modification times of a file to the given UTC moment.
inline bool setFileTimesUtc(const QString& path, const QDateTime& utc) {
  QFile file(path);
  return file.open(QIODevice::ReadWrite) && file.setFileTime(utc, QFileDevice::FileAccessTime) &&
         file.setFileTime(utc, QFileDevice::FileModificationTime);
}
