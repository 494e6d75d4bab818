#include "ReadPropertySets.h"
#include "ReportTestSupport.h"
#include "TLinkFileInfo.h"

#include <QDir>

#include <gtest/gtest.h>

// Malformed inputs kept under tests/fuzz/regressions: each once broke a
// reader of its format (a finding of the fuzz targets, or an input that made
// another reader of the format misbehave). The readers must refuse them.
namespace {

QFileInfoList inputs(const QString& target) {
  const QDir dir(QStringLiteral(TESSALY_FUZZ_REGRESSIONS "/") + target);
  return dir.entryInfoList(QDir::Files, QDir::Name);
}

TEST(FuzzRegressions, CompoundFileInputsFindNothing) {
  const QFileInfoList files = inputs(QStringLiteral("compound_file"));
  ASSERT_FALSE(files.isEmpty());
  for (const QFileInfo& file : files) {
    ReportValues values;
    LineSink sink;
    int blocks = 0;
    EXPECT_FALSE(ReadPropertySets(file.filePath(), 932, values, sink, [&] { ++blocks; }))
        << qPrintable(file.fileName());
    EXPECT_TRUE(sink.lines.isEmpty()) << qPrintable(file.fileName());
    EXPECT_EQ(blocks, 0) << qPrintable(file.fileName());
  }
}

TEST(FuzzRegressions, ShellLinkInputsGiveTheClearedRecord) {
  const QFileInfoList files = inputs(QStringLiteral("shell_link"));
  ASSERT_FALSE(files.isEmpty());
  for (const QFileInfo& file : files) {
    const TLinkFileInfo info = GetLinkFileInfo(file.filePath(), 932);
    EXPECT_TRUE(info.Filename.isEmpty() && info.WorkDir.isEmpty() && info.Arguments.isEmpty() &&
                info.Hotkey == 0 && info.ShowCmd == 0)
        << qPrintable(file.fileName());
  }
}

} // namespace
