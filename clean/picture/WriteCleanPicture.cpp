/*
 * Makes the clean copy of a JPEG or PNG file after reading the whole file through the platform
 * layer, up to 256 MB. A JPEG is written as pieces, so long stretches of its entropy-coded data
 * are taken from the source file by range. A PNG is filtered in memory and written with writeCopy.
 * Every failure becomes a message in Japanese and English.
 */
#include "WriteCleanPicture.h"

#include "CopyFiles.h"
#include "JpegFilter.h"
#include "LargeFiles.h"
#include "NativePath.h"
#include "PictureFilter.h"

#include <vector>

namespace {

// As large as the inspection reads: a copy it could not prove is no use.
constexpr qint64 MaxPictureBytes = 256 * 1024 * 1024;

FindingText damaged() {
  return {QStringLiteral("JPEG・PNG として読めないか、壊れています"),
          QStringLiteral("Not a JPEG or PNG picture, or a damaged one")};
}

FindingText unreadable(const platform::Result& read) {
  // 256 * 1024 * 1024 >> 20 gives 256, shown as the limit in MB.
  if (read.error == std::errc::file_too_large)
    return {QStringLiteral("%1 MB を超えるファイルは扱えません").arg(MaxPictureBytes >> 20),
            QStringLiteral("Files larger than %1 MB are not handled").arg(MaxPictureBytes >> 20)};
  const QString why = QString::fromStdString(read.error.message());
  return {QStringLiteral("元のファイルを読めません: ") + why,
          QStringLiteral("The original cannot be read: ") + why};
}

FindingText notWritten(const platform::Result& written) {
  const QString why = QString::fromStdString(written.error.message());
  return {QStringLiteral("コピーを書き込めません: ") + why,
          QStringLiteral("The copy cannot be written: ") + why};
}

// The picture data the JPEG keeps goes from file to file in the kernel.
FindingText writeJpeg(const platform::FileImage& source, const QByteArray& target,
                      const QList<JpegPiece>& pieces) {
  std::vector<platform::FilePiece> parts;
  parts.reserve(size_t(pieces.size()));
  for (const JpegPiece& piece : pieces)
    parts.push_back({std::string_view(piece.bytes.constData(), size_t(piece.bytes.size())),
                     quint64(piece.offset), quint64(piece.length)});
  const platform::Result written = platform::writePieces(source, target.constData(), parts);
  return written ? FindingText{} : notWritten(written);
}

} // namespace

WriterOutcome writeCleanPicture(const QString& source, const QString& target, const CleanOptions&) {
  const QByteArray from = toNativePath(source);
  platform::FileImage image;
  if (const platform::Result read =
          platform::readWholeFile(from.constData(), MaxPictureBytes, image);
      !read)
    return {unreadable(read), {}};
  // fromRawData does not copy, so original is only valid while image lives, which is to the end of
  // this function.
  const QByteArray original = QByteArray::fromRawData(image.data(), qsizetype(image.size()));
  // JPEGs are handled here, so filterPicture below is reached only for a PNG or some other format.
  if (original.startsWith(QByteArrayView("\xFF\xD8", 2))) {
    const std::optional<QList<JpegPiece>> pieces = filterJpegPieces(original);
    if (!pieces)
      return {damaged(), {}};
    return {writeJpeg(image, toNativePath(target), *pieces), {}};
  }
  const std::optional<QByteArray> clean = filterPicture(original);
  if (!clean)
    return {damaged(), {}};
  return {writeCopy(target, *clean), {}};
}
