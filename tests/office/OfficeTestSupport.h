#pragma once

#include "OfficeBridge.h"
#include "OfficeReader.h"

#include <QFile>
#include <QString>
#include <QStringList>

// The checked-in documents of the tests.
inline QString testData(const QString& name) {
  return QStringLiteral(TESSALY_TEST_DATA) + u'/' + name;
}

// The office's user installations of the tests live in the build tree, never
// in the user's own cache folder.
inline void useTestCache() {
  qputenv("XDG_CACHE_HOME", QByteArrayLiteral(TESSALY_TEST_CACHE));
}

// Copies a checked-in document to the given path.
inline QString copyOf(const QString& name, const QString& to) {
  QFile::remove(to);
  return QFile::copy(testData(name), to) ? to : QString();
}

// Hands the calls on to a bridge that outlives the report, so that one
// office serves several tests.
class BorrowedBridge : public OfficeBridge {
public:
  explicit BorrowedBridge(OfficeBridge& bridge)
      : bridge_(bridge) {}
  void ReadCalcProperties(const QString& fileName, ReportValues& values) override {
    bridge_.ReadCalcProperties(fileName, values);
  }
  void ReadWriterProperties(const QString& fileName, ReportValues& values) override {
    bridge_.ReadWriterProperties(fileName, values);
  }

private:
  OfficeBridge& bridge_;
};

// The Office stand-in on a file it cannot open: it says so and the report
// goes on to the bridge.
class UnopenedStandIn : public OfficeReader {
public:
  QStringList calls;
  bool ReadExcelProperties(const QString&, ReportValues&) override {
    calls << QStringLiteral("Excel");
    return false;
  }
  bool ReadWordProperties(const QString&, ReportValues&) override {
    calls << QStringLiteral("Word");
    return false;
  }
  bool ReadPowerPointProperties(const QString&, ReportValues&) override {
    calls << QStringLiteral("PowerPoint");
    return false;
  }
};
