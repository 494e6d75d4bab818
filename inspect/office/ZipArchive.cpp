#include "ZipArchive.h"

#include "FormatError.h"

#include <QFile>

#include <zip.h>

#include <memory>

namespace {

struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

zip_t* admitted(zip_t* archive) {
  if (!archive)
    throw FormatError("not a zip archive");
  if (zip_get_num_entries(archive, 0) > ZipArchive::kMaxEntries) {
    zip_discard(archive);
    throw FormatError("more zip entries than a document package has");
  }
  return archive;
}

} // namespace

ZipArchive::ZipArchive(const QString& fileName) {
  int error = 0;
  zip_ = admitted(zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &error));
}

ZipArchive::ZipArchive(QByteArray bytes)
    : bytes_(std::move(bytes)) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(
      bytes_.constData(), static_cast<zip_uint64_t>(bytes_.size()), 0, &error);
  if (source)
    zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (!zip_)
    zip_source_free(source); // an archive that opened owns its source
  zip_ = admitted(zip_);
}

ZipArchive::~ZipArchive() {
  if (zip_)
    zip_discard(zip_);
}

int64_t ZipArchive::locate(const QString& name) const {
  const QByteArray utf8 = name.toUtf8();
  // The exact name is looked up in libzip's table; only a miss walks the
  // entries once more, ignoring case.
  const zip_int64_t exact = zip_name_locate(zip_, utf8.constData(), 0);
  return exact >= 0 ? exact : zip_name_locate(zip_, utf8.constData(), ZIP_FL_NOCASE);
}

bool ZipArchive::contains(const QString& name) const {
  return locate(name) >= 0;
}

std::optional<QByteArray> ZipArchive::read(const QString& name) const {
  const int64_t index = locate(name);
  if (index < 0)
    return std::nullopt;
  return readIndex(static_cast<uint64_t>(index));
}

QByteArray ZipArchive::readIndex(uint64_t index) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(zip_, index, 0, &stat) != 0)
    throw FormatError("unreadable zip entry");
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
    throw FormatError("encrypted zip entry");
  if (!(stat.valid & ZIP_STAT_COMP_METHOD) ||
      (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE))
    throw FormatError("zip entry compressed with a method packages do not use");

  const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(zip_, index, 0));
  if (!file)
    throw FormatError("unreadable zip entry");
  QByteArray data;
  char chunk[16384];
  for (;;) {
    // Reading to the end lets libzip check the entry's CRC.
    const zip_int64_t got = zip_fread(file.get(), chunk, sizeof chunk);
    if (got < 0)
      throw FormatError("damaged zip entry");
    if (got == 0)
      return data;
    if (data.size() + got > kMaxEntrySize)
      throw FormatError("zip entry larger than a document part may be");
    data.append(chunk, static_cast<qsizetype>(got));
  }
}

QStringList ZipArchive::names() const {
  QStringList names;
  const zip_int64_t count = zip_get_num_entries(zip_, 0);
  for (zip_int64_t i = 0; i < count; ++i)
    if (const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0))
      names.append(QString::fromUtf8(name));
  return names;
}
