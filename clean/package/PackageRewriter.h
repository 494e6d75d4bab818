#pragma once

#include "findings/Finding.h"

#include <QByteArray>
#include <QString>

#include <functional>

class ZipArchive;

// What becomes of one part (zip entry) of a package.
struct PartDecision {
  enum class Kind { Keep, Drop, Replace } kind = Kind::Keep;
  QByteArray content; // the new content of a replaced part
};

using PartFilter = std::function<PartDecision(const QString& name, const QByteArray& content)>;

// All parts of a package together are rewritten up to this many bytes, as
// the readers read them.
constexpr qint64 kMaxPackageBytes = 64 * 1024 * 1024;

// Copies source entry by entry into target (an existing empty file), each
// entry through filter; entry order kept, an ODF "mimetype" first entry stays
// first and stored. Entries are read as the readers read them (ZipArchive's
// limits) and written deflated with one neutral date, so that the copy does
// not carry the original's part dates. Returns an empty FindingText on
// success, else why not. Parts can be read before deciding through a
// ZipArchive of source.
FindingText rewritePackage(const QString& source, const QString& target, const PartFilter& filter);

// The same for a package in memory (an embedded one); throws FormatError.
QByteArray rewrittenPackage(const ZipArchive& zip, const PartFilter& filter);

// Writes a finished package into target, an existing empty file; throws
// FormatError.
void writePackageInto(const QString& target, const QByteArray& package);
