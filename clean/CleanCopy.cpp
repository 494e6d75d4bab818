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

#include "LargeFiles.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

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

// A copy written and proved, not yet named; or why there is none.
struct PendingCopy {
  CleanOutcome outcome;
  std::unique_ptr<HiddenCopy> copy; // null when there is none
  std::optional<CleanCopyName> name;
  unsigned mode = 0;
};

// finishEarly: the disk makes the copy last while it is proved, on a thread
// of its own (a batch); else only once it is proven.
PendingCopy prepareCopy(const CleanRequest& request, CleanWriter writer, bool finishEarly) {
  PendingCopy pending;
  CleanOutcome& outcome = pending.outcome;
  outcome.original = request.path;
  const QByteArray native = toNativePath(request.path);
  if (const QString reason = notAFileReason(native); !reason.isEmpty()) {
    outcome.error = CleanTexts::notAFile(reason);
    return pending;
  }
  if (const platform::Result looked = platform::permissionsOf(native.constData(), pending.mode);
      !looked) {
    outcome.error = CleanTexts::notAFile(QString::fromStdString(looked.error.message()));
    return pending;
  }
  const CleanCopyName& name = pending.name.emplace(
      request.path, request.suffix, cleanCopyExtension(request.path, request.options));
  if (!name.valid() || !name.fits()) {
    outcome.error = name.valid() ? CleanTexts::nameTooLong() : CleanTexts::invalidName();
    return pending;
  }
  // Decided before anything is written.
  const Inspection before = inspectFile(request.path);
  if (const Finding* unreadable = unreadableAsAWhole(before)) {
    outcome.error = CleanTexts::notAFile(unreadable->value);
    return pending;
  }
  if (isSigned(before) && !request.options.force) {
    outcome.error = CleanTexts::signedFile();
    return pending;
  }

  auto copy = std::make_unique<HiddenCopy>();
  if (const platform::Result created = copy->create(name.folder(), name.extension()); !created) {
    outcome.error = CleanTexts::cannotWrite(created.error);
    return pending;
  }
  const WriterOutcome written = writer(request.path, copy->path(), request.options);
  if (!written.ok()) {
    outcome = failed(outcome, CleanTexts::writerFailed(written.error), *copy);
    return pending;
  }
  if (finishEarly)
    copy->startFinishing(pending.mode);

  const bool pdf = upperExtension(request.path) == u".PDF";
  const CleanProof proof = proveClean(before.findings, inspectFile(copy->path()).findings,
                                      request.options, written.keptOnPurpose, pdf);
  if (!proof.clean()) {
    outcome = failed(outcome, CleanTexts::remained(proof.remaining), *copy);
    return pending;
  }
  outcome.removed = proof.removed;
  outcome.kept = proof.kept;
  pending.copy = std::move(copy);
  return pending;
}

// Names the proven copy; syncFolder as HiddenCopy::publish.
void publishCopy(PendingCopy& pending, bool syncFolder) {
  if (!pending.copy)
    return;
  QString published;
  if (const platform::Result named =
          pending.copy->publish(*pending.name, pending.mode, published, syncFolder);
      !named) {
    pending.outcome.removed.clear();
    pending.outcome.kept.clear();
    pending.outcome = failed(pending.outcome, publishFailure(named.error), *pending.copy);
  } else {
    pending.outcome.copy = published;
  }
  pending.copy.reset();
}

PendingCopy refusedCopy(const CleanRequest& request, const FindingText& why) {
  PendingCopy pending;
  pending.outcome.original = request.path;
  pending.outcome.error = why;
  return pending;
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
  PendingCopy pending = prepareCopy(request, writer, false);
  publishCopy(pending, true);
  if (!pending.outcome.copy.isEmpty())
    recorder.copied(request.path, pending.outcome.copy);
  return pending.outcome;
}

void makeCleanCopies(const QList<CleanRequest>& requests, const CleanWriterLookup& writerFor,
                     DropRecorder& recorder, const std::function<void(const CleanOutcome&)>& told) {
  for (qsizetype from = 0; from < requests.size(); from += CleanBatchSize) {
    const QList<CleanRequest> batch = requests.mid(from, CleanBatchSize);
    std::vector<PendingCopy> pending;
    for (const CleanRequest& request : batch) {
      const WriterChoice choice = writerFor(request.path);
      pending.push_back(choice.writer ? prepareCopy(request, choice.writer, true)
                                      : refusedCopy(request, choice.refusal));
    }
    // Named in the order given, so that equal names number as one by one.
    std::set<QString> folders;
    for (PendingCopy& copy : pending) {
      if (copy.copy)
        folders.insert(copy.name->folder());
      publishCopy(copy, false);
    }
    for (const QString& folder : folders)
      platform::syncFolderNames(
          toNativePath(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    for (const PendingCopy& copy : pending) {
      if (!copy.outcome.copy.isEmpty())
        recorder.copied(copy.outcome.original, copy.outcome.copy);
      told(copy.outcome);
    }
  }
}
