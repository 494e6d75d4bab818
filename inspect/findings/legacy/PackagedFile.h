#pragma once

#include <QString>

#include <optional>

class CompoundFile;

// An object made by the packager: a whole file wrapped in an OLE object,
// with the path it was taken from and the temporary copy the sender's
// computer made of it.
struct PackagedFile {
  QString label;
  QString sourcePath;
  QString temporaryPath;
};

// nullopt when the storage holds no packaged file; throws FormatError when
// its stream is damaged.
std::optional<PackagedFile> readPackagedFile(const CompoundFile& storage, int ansiCodePage);
