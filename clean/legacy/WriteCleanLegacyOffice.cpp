/*
 * Makes a clean copy of a .doc or .xls through the office, never letting the office touch the
 * original or the target. The original is copied into a temporary work folder, which is removed on
 * return. The office stores a cleaned version there, and the compound-file reader checks it. Only
 * then are its bytes written into the empty target the caller made. Every step reports a bilingual
 * error, and failed wraps that error with an empty list of kept items.
 */
#include "WriteCleanLegacyOffice.h"

#include "ExtensionGroup.h"
#include "LegacyCleanOffice.h"
#include "LegacyCleanTexts.h"
#include "LegacyCopyCheck.h"
#include "findings/FindInLegacyOffice.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

namespace T = LegacyCleanTexts;

namespace {

// As the compound-file reader: larger files are not read, so not proven.
constexpr qint64 kMaxDocumentBytes = 256 * 1024 * 1024;

FindingText both(const BilingualText& text) {
  return {text.in(0), text.in(1)};
}

FindingText both(const BilingualText& text, const QString& detail) {
  return {text.in(0).arg(detail), text.in(1).arg(detail)};
}

WriterOutcome failed(const FindingText& error) {
  return {error, {}};
}

// The comparison is made on upperExtension, so .doc and .DOC both count; any other extension is
// not legacy.
std::optional<ExtensionGroup> groupOf(const QString& path) {
  const QString extension = upperExtension(path);
  if (extension == QStringLiteral(".DOC"))
    return ExtensionGroup::TextDocument;
  if (extension == QStringLiteral(".XLS"))
    return ExtensionGroup::Spreadsheet;
  return std::nullopt;
}

// The original's bytes, read once; the office only ever sees this private
// copy of them, so neither it nor its lock files come near the original.
bool copyToWork(const QString& source, const QString& work, FindingText& error) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    error = both(T::kCannotRead, in.errorString());
    return false;
  }
  // The size is checked before reading, so an oversized file is never loaded into memory.
  if (in.size() > kMaxDocumentBytes) {
    error = both(T::kTooLarge, QString::number(kMaxDocumentBytes >> 20));
    return false;
  }
  QFile out(work);
  // NewOnly refuses an existing file, so the work file is always written fresh.
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
      out.write(in.readAll()) != in.size()) {
    error = both(T::kNoWorkFolder, out.errorString());
    return false;
  }
  return true;
}

// The target exists and is empty: the caller made it and publishes it.
bool writeTarget(const QString& stored, const QString& target, FindingText& error) {
  QFile in(stored);
  QFile out(target);
  if (!in.open(QIODevice::ReadOnly)) {
    error = both(T::kCannotWrite, in.errorString());
    return false;
  }
  const QByteArray bytes = in.readAll();
  // ExistingOnly forbids creating a new file: the copy must go into the empty file the caller
  // reserved. Truncate drops anything already in that file.
  if (!out.open(QIODevice::WriteOnly | QIODevice::ExistingOnly | QIODevice::Truncate) ||
      out.write(bytes) != bytes.size() || !out.flush()) {
    error = both(T::kCannotWrite, out.errorString());
    return false;
  }
  return true;
}

QString fileUrl(const QString& path) {
  return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

bool storeWithOffice(const QString& from, const QString& to, ExtensionGroup group,
                     const CleanOptions& options, FindingText& error) {
  const OfficeCleanSteps steps{options.removeHidden, options.removeAttachments,
                               options.removeMacros};
  // An office kept alive by a LegacyCleanOffice in scope is reused. Otherwise one is started for
  // this file alone and ended when own goes out of scope.
  if (LegacyCleanOffice* shared = LegacyCleanOffice::current())
    return shared->store(fileUrl(from), fileUrl(to), group, steps, error);
  LegacyCleanOffice own;
  return own.store(fileUrl(from), fileUrl(to), group, steps, error);
}

FindingText remainsError(const QList<Finding>& remaining) {
  QStringList ja;
  QStringList en;
  for (const Finding& finding : remaining) {
    ja << finding.what.ja + QStringLiteral("「") + finding.value + QStringLiteral("」");
    en << finding.what.en + QStringLiteral(" \"") + finding.value + u'"';
  }
  return {T::kRemains.in(0).arg(ja.join(QStringLiteral("、"))),
          T::kRemains.in(1).arg(en.join(QStringLiteral(", ")))};
}

} // namespace

WriterOutcome writeCleanLegacyOffice(const QString& source, const QString& target,
                                     const CleanOptions& options) {
  const std::optional<ExtensionGroup> group = groupOf(source);
  if (!group)
    return failed(both(T::kNotLegacy));
  const QTemporaryDir work;
  if (!work.isValid())
    return failed(both(T::kNoWorkFolder, work.errorString()));
  // The source's extension is carried over to both work files, so the office handles them as the
  // same kind.
  const QString extension = source.mid(source.lastIndexOf(u'.'));
  const QString original = work.filePath(QStringLiteral("original") + extension);
  const QString stored = work.filePath(QStringLiteral("clean") + extension);
  FindingText error;
  if (!copyToWork(source, original, error) ||
      !storeWithOffice(original, stored, *group, options, error))
    return failed(error);

  QList<Finding> findings;
  // The stored copy is read back with the compound-file reader; any finding of a category that
  // must go refuses the copy.
  findInLegacyOffice(stored, findings);
  const LegacyCopyCheck check = checkLegacyCopy(findings, options);
  if (!check.remaining.isEmpty())
    return failed(remainsError(check.remaining));
  if (!writeTarget(stored, target, error))
    return failed(error);
  // On success the error is empty and the kept-on-purpose locations go back to the caller.
  return {{}, check.keptOnPurpose};
}
