#include "CleanCopy.h"

#include "CleanCopyName.h"
#include "CleanProof.h"
#include "CleanTexts.h"
#include "CleanWriterTable.h"
#include "DropRecorder.h"
#include "ExtensionGroup.h"
#include "FileOps.h"
#include "HiddenCopy.h"
#include "NativePath.h"
#include "findings/InspectFile.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace {

// Why the path names no file to clean; empty when it names one. A pipe or a
// device would make the writer wait for ever.
QString notAFileReason(const QByteArray& native) {
  if (platform::kindOf(native.constData()) == platform::EntryKind::Folder)
    return QStringLiteral("a folder, not a file");
  std::string nothing;
  const platform::Result probe = platform::readRegularFile(native.constData(), 0, nothing);
  if (probe.ok() || probe.error == std::errc::file_too_large)
    return QString();
  if (probe.error == std::errc::invalid_argument)
    return QStringLiteral("not a regular file");
  return QString::fromStdString(probe.error.message());
}

// A file the inspection cannot read as a whole: what a copy removed could
// not be told, nor whether it is signed.
const Finding* unreadableAsAWhole(const Inspection& inspection) {
  for (const Finding& finding : inspection.findings)
    if (finding.category == FindingCategory::Unreadable &&
        (finding.where.isEmpty() || finding.where == u"file"))
      return &finding;
  return nullptr;
}

bool isSigned(const Inspection& inspection) {
  return std::any_of(inspection.findings.cbegin(), inspection.findings.cend(),
                     [](const Finding& f) { return f.category == FindingCategory::Signature; });
}

// Ends an attempt: the copy, never announced, goes; should it stay, the
// message says where.
CleanOutcome failed(CleanOutcome outcome, const FindingText& why, HiddenCopy& copy) {
  const QString path = copy.path();
  outcome.error = copy.remove() ? why : CleanTexts::leftBehind(why, path);
  return outcome;
}

FindingText publishFailure(const std::error_code& error) {
  if (error == std::errc::filename_too_long)
    return CleanTexts::nameTooLong();
  if (error == std::errc::file_exists)
    return CleanTexts::namesTaken();
  return CleanTexts::cannotPublish(error);
}

} // namespace

CleanOutcome makeCleanCopy(const CleanRequest& request) {
  return makeCleanCopy(request, DropRecorder::none());
}

CleanOutcome makeCleanCopy(const CleanRequest& request, DropRecorder& recorder) {
  const WriterChoice choice = cleanWriterFor(request.path);
  if (!choice.writer) {
    CleanOutcome outcome;
    outcome.original = request.path;
    outcome.error = choice.refusal;
    return outcome;
  }
  return makeCleanCopyWith(request, choice.writer, recorder);
}

CleanOutcome makeCleanCopyWith(const CleanRequest& request, CleanWriter writer,
                               DropRecorder& recorder) {
  CleanOutcome outcome;
  outcome.original = request.path;
  const QByteArray native = toNativePath(request.path);
  unsigned mode = 0;
  if (const QString reason = notAFileReason(native); !reason.isEmpty()) {
    outcome.error = CleanTexts::notAFile(reason);
    return outcome;
  }
  if (const platform::Result looked = platform::permissionsOf(native.constData(), mode); !looked) {
    outcome.error = CleanTexts::notAFile(QString::fromStdString(looked.error.message()));
    return outcome;
  }
  const CleanCopyName name(request.path, request.suffix,
                           cleanCopyExtension(request.path, request.options));
  if (!name.valid() || !name.fits()) {
    outcome.error = name.valid() ? CleanTexts::nameTooLong() : CleanTexts::invalidName();
    return outcome;
  }
  // Decided before anything is written.
  const Inspection before = inspectFile(request.path);
  if (const Finding* unreadable = unreadableAsAWhole(before)) {
    outcome.error = CleanTexts::notAFile(unreadable->value);
    return outcome;
  }
  if (isSigned(before) && !request.options.force) {
    outcome.error = CleanTexts::signedFile();
    return outcome;
  }

  HiddenCopy copy;
  if (const platform::Result created = copy.create(name.folder(), name.extension()); !created) {
    outcome.error = CleanTexts::cannotWrite(created.error);
    return outcome;
  }
  const WriterOutcome written = writer(request.path, copy.path(), request.options);
  if (!written.ok())
    return failed(outcome, CleanTexts::writerFailed(written.error), copy);

  const bool pdf = upperExtension(request.path) == u".PDF";
  const CleanProof proof = proveClean(before.findings, inspectFile(copy.path()).findings,
                                      request.options, written.keptOnPurpose, pdf);
  if (!proof.clean())
    return failed(outcome, CleanTexts::remained(proof.remaining), copy);

  QString published;
  if (const platform::Result named = copy.publish(name, mode, published); !named)
    return failed(outcome, publishFailure(named.error), copy);
  outcome.copy = published;
  outcome.removed = proof.removed;
  outcome.kept = proof.kept;
  recorder.copied(request.path, published);
  return outcome;
}
