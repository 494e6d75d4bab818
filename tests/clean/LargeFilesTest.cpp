// Pictures' large files: read whole, then assembled from bytes of the
// program's own and ranges the kernel copies from the same open file.
#include "LargeFiles.h"
#include "TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <system_error>

namespace {

// Fills size bytes with a fixed, non-repeating pattern. i * 131 steps through the byte values, and
// i / 4099 shifts them every 4099 bytes, so a range copied from the wrong offset shows up as
// different bytes.
QByteArray pattern(qsizetype size) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i)
    bytes[i] = char((i * 131 + i / 4099) & 0xFF);
  return bytes;
}

TEST(LargeFiles, PiecesAreWrittenInOrderFromTheFileRead) {
  TempDir dir;
  // Longer than one stretch of the range copy.
  const QByteArray source = pattern(9 * 1024 * 1024 + 17);
  const QString from = dir.write(QStringLiteral("source.jpg"), source);
  const QString to = dir.write(QStringLiteral("copy.jpg"), QByteArray());
  platform::FileImage image;
  // The 64 MiB limit is above the file's size, so the whole file is read into image.
  ASSERT_TRUE(platform::readWholeFile(QFile::encodeName(from).constData(), 64 << 20, image));
  ASSERT_EQ(QByteArray(image.data(), qsizetype(image.size())), source);

  const qsizetype tail = source.size() - 100;
  // Each piece is text written as it is, or, when the text is empty, a length of bytes copied from
  // an offset of the file read. The expected copy is "head", then source[10, 10 + tail), then "-",
  // then source[3, 8). With tail = size - 100, the range ends 90 bytes before the end of the file.
  const platform::Result written =
      platform::writePieces(image, QFile::encodeName(to).constData(),
                            {{"head", 0, 0}, {{}, 10, quint64(tail)}, {"-", 0, 0}, {{}, 3, 5}});
  ASSERT_TRUE(written) << written.error.message();
  EXPECT_EQ(dir.read(QStringLiteral("copy.jpg")),
            "head" + source.mid(10, tail) + "-" + source.mid(3, 5));
}

TEST(LargeFiles, ASourceThatShrankAfterItWasReadFailsTheCopy) {
  TempDir dir;
  const QString from = dir.write(QStringLiteral("source.jpg"), pattern(256 * 1024));
  const QString to = dir.write(QStringLiteral("copy.jpg"), QByteArray());
  platform::FileImage image;
  ASSERT_TRUE(platform::readWholeFile(QFile::encodeName(from).constData(), 1 << 20, image));
  // Shrinks the source to 1000 bytes after it was read. The piece then asks for 200 KiB from
  // offset 0, beyond the new end, and the write must fail with io_error.
  ASSERT_TRUE(QFile::resize(from, 1000));

  const platform::Result written = platform::writePieces(image, QFile::encodeName(to).constData(),
                                                         {{"x", 0, 0}, {{}, 0, 200 * 1024}});
  EXPECT_EQ(written.error, std::errc::io_error);
}

TEST(LargeFiles, WhatIsNoRegularFileOrTooLargeIsNotRead) {
  TempDir dir;
  const QString big = dir.write(QStringLiteral("big.jpg"), pattern(2048));
  platform::FileImage image;
  // A limit one byte below the file's size gives file_too_large; a directory gives
  // invalid_argument.
  EXPECT_EQ(platform::readWholeFile(QFile::encodeName(big).constData(), 2047, image).error,
            std::errc::file_too_large);
  EXPECT_EQ(
      platform::readWholeFile(QFile::encodeName(dir.path()).constData(), 1 << 20, image).error,
      std::errc::invalid_argument);
}

} // namespace
