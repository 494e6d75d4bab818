/*
 * Builds a zip archive in a libzip memory buffer: the constructor opens an empty archive on that
 * buffer, each add call registers an entry and sets its compression, date and attributes, and
 * finish closes the archive so libzip writes every entry, then reads the buffer back.
 */
#include "ZipBuilder.h"

#include "FormatError.h"

#include <zip.h>

namespace {

// 1980-01-01 00:00:00, the earliest date a zip entry can carry.
constexpr zip_uint16_t kNeutralTime = 0;
constexpr zip_uint16_t kNeutralDate = (0 << 9) | (1 << 5) | 1;

} // namespace

ZipBuilder::ZipBuilder() {
  zip_error_t error;
  zip_error_init(&error);
  buffer_ = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (buffer_) {
    zip_ = zip_open_from_source(buffer_, ZIP_TRUNCATE, &error);
    if (zip_)
      zip_source_keep(buffer_); // read back after the archive is closed
  }
  zip_error_fini(&error);
  if (!zip_) {
    zip_source_free(buffer_);
    throw FormatError("no memory for the copy");
  }
}

// An unfinished archive is discarded; the buffer reference kept in the constructor is released
// either way.
ZipBuilder::~ZipBuilder() {
  if (zip_)
    zip_discard(zip_);
  zip_source_free(buffer_);
}

void ZipBuilder::fail() const {
  throw FormatError(zip_ ? zip_error_strerror(zip_get_error(zip_)) : "archive already finished");
}

void ZipBuilder::neutralize(qint64 index, bool stored) {
  const auto entry = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(zip_, entry, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) != 0 ||
      zip_file_set_dostime(zip_, entry, kNeutralTime, kNeutralDate, 0) != 0 ||
      zip_file_set_external_attributes(zip_, entry, 0, ZIP_OPSYS_DOS, 0) != 0)
    fail();
}

void ZipBuilder::addFile(const QString& name, const QByteArray& data, bool stored) {
  if (!zip_)
    fail();
  // data_ holds the bytes until zip_close, when libzip first reads them; the final 0 tells libzip
  // not to free them.
  data_.append(data);
  zip_source_t* source =
      zip_source_buffer(zip_, data_.last().constData(), static_cast<zip_uint64_t>(data.size()), 0);
  if (!source)
    fail();
  const zip_int64_t index = zip_file_add(zip_, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // The source is freed here only because zip_file_add failed and did not take it.
    zip_source_free(source);
    fail();
  }
  neutralize(index, stored);
}

void ZipBuilder::addFolder(const QString& name) {
  if (!zip_)
    fail();
  const zip_int64_t index = zip_dir_add(zip_, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
  if (index < 0)
    fail();
  neutralize(index, true);
}

QByteArray ZipBuilder::finish() {
  if (!zip_)
    fail();
  if (zip_close(zip_) != 0)
    fail();
  // Cleared before reading back, so any later add or finish throws through fail().
  zip_ = nullptr;
  QByteArray archive;
  if (zip_source_open(buffer_) != 0)
    throw FormatError("the written copy cannot be read back");
  char chunk[65536];
  zip_int64_t got = 0;
  // The buffer is read in 64 KiB chunks; a negative count from the last read means a read error,
  // reported after the source is closed.
  while ((got = zip_source_read(buffer_, chunk, sizeof chunk)) > 0)
    archive.append(chunk, static_cast<qsizetype>(got));
  zip_source_close(buffer_);
  if (got < 0)
    throw FormatError("the written copy cannot be read back");
  return archive;
}
