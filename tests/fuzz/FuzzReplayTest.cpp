// The seed corpus and the kept findings of one fuzz target, through the
// target's own entry: each input must run to its end, as it did for the
// fuzzer (in the sanitized build also free of memory and undefined-behaviour
// errors).
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

#include <gtest/gtest.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

int replayFolder(const QString& folder) {
  int inputs = 0;
  for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
    QFile input(file.filePath());
    EXPECT_TRUE(input.open(QIODevice::ReadOnly)) << qPrintable(file.filePath());
    const QByteArray bytes = input.readAll();
    SCOPED_TRACE(file.filePath().toStdString());
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                     size_t(bytes.size())),
              0);
    ++inputs;
  }
  return inputs;
}

TEST(FuzzReplay, SeedsAndFindingsRunThrough) {
  EXPECT_GT(replayFolder(QStringLiteral(TESSALY_FUZZ_CORPUS)), 0);
  // Not every target has had a finding.
  replayFolder(QStringLiteral(TESSALY_FUZZ_REGRESSIONS));
}

} // namespace
