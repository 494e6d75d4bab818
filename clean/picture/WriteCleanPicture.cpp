#include "WriteCleanPicture.h"

#include "CopyFiles.h"
#include "PictureFilter.h"

namespace {

// As large as the inspection reads: a copy it could not prove is no use.
constexpr qint64 MaxPictureBytes = 256 * 1024 * 1024;

} // namespace

WriterOutcome writeCleanPicture(const QString& source, const QString& target, const CleanOptions&) {
  const FileBytes original = readOriginal(source, MaxPictureBytes);
  if (!original.error.en.isEmpty())
    return {original.error, {}};
  const std::optional<QByteArray> clean = filterPicture(original.bytes);
  if (!clean)
    return {{QStringLiteral("JPEG・PNG として読めないか、壊れています"),
             QStringLiteral("Not a JPEG or PNG picture, or a damaged one")},
            {}};
  return {writeCopy(target, *clean), {}};
}
