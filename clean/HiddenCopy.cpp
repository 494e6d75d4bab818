/*
 * Manages one hidden copy file from its creation to its publication or removal. create makes an
 * empty hidden file in the folder and records its path in path_. startFinishing sets the mode and
 * makes the content last on another thread, and publish waits for that before renaming the file to
 * the first free candidate name. path_ and the pending future are the shared state. remove and the
 * destructor wait on any pending finishing before deleting whatever path_ still names.
 */
#include "HiddenCopy.h"

#include "CleanCopyName.h"
#include "NativePath.h"

#include <string>
#include <system_error>

HiddenCopy::~HiddenCopy() {
  remove();
}

platform::Result HiddenCopy::create(const QString& folder, const QString& extension) {
  std::string made;
  // An empty folder means the current directory, so the copy lands where a relative original would
  // be.
  const QByteArray nativeFolder = toNativePath(folder.isEmpty() ? QStringLiteral(".") : folder);
  const platform::Result created =
      platform::createHiddenFile(nativeFolder.constData(), extension.toUtf8().toStdString(), made);
  // path_ is set only on success; a failed create leaves it empty, so remove has nothing to
  // delete.
  if (created)
    path_ = fromNativePath(made).value_or(QString());
  return created;
}

void HiddenCopy::startFinishing(unsigned mode) {
  // The native path is captured by value, so the worker never reads path_, which publish and
  // remove may clear.
  const auto finish = [native = toNativePath(path_), mode] {
    return platform::finishWrittenFile(native.constData(), mode);
  };
  try {
    finishing_ = std::async(std::launch::async, finish);
  } catch (const std::system_error&) {
    // No thread to be had (a limit on processes): finished when waited for.
    finishing_ = std::async(std::launch::deferred, finish);
  }
}

platform::Result HiddenCopy::finished(unsigned mode) {
  // When startFinishing was not called first, the finishing is started here and waited for at once
  // through the same future.
  if (!finishing_.valid())
    startFinishing(mode);
  // get() leaves the future invalid, so a later remove does not wait on it again.
  return finishing_.get();
}

platform::Result HiddenCopy::publish(const CleanCopyName& name, unsigned mode, QString& published,
                                     bool syncFolder) {
  if (platform::Result done = finished(mode); !done)
    return done;
  const QByteArray from = toNativePath(path_);
  platform::Result named;
  // Candidates are tried in order, and only EEXIST moves on to the next one. For example, if
  // candidate 0 exists and candidate 1 is free, published becomes candidate 1. Any other error
  // stops the loop at once.
  for (int i = 0; i < CleanCopyName::CandidateCount; ++i) {
    const QString candidate = name.candidate(i);
    const QByteArray to = toNativePath(candidate);
    named = syncFolder ? platform::publishWrittenFile(from.constData(), to.constData())
                       : platform::renameNoReplace(from.constData(), to.constData());
    if (named) {
      published = candidate;
      // Clearing path_ keeps remove and the destructor from deleting the published file.
      path_.clear();
      return named;
    }
    if (named.error != std::errc::file_exists)
      break;
  }
  // After the loop, named holds the last error, which is EEXIST when every candidate was taken.
  return named;
}

bool HiddenCopy::remove() {
  // The copy is not taken away under a finishing that still has it open.
  if (finishing_.valid())
    finishing_.wait();
  if (path_.isEmpty())
    return true;
  const platform::Result removed = platform::removeFile(toNativePath(path_).constData());
  // A file that is already gone counts as removed.
  if (!removed && removed.error != std::errc::no_such_file_or_directory)
    return false;
  path_.clear();
  return true;
}
