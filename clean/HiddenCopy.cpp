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
  const QByteArray nativeFolder = toNativePath(folder.isEmpty() ? QStringLiteral(".") : folder);
  const platform::Result created =
      platform::createHiddenFile(nativeFolder.constData(), extension.toUtf8().toStdString(), made);
  if (created)
    path_ = fromNativePath(made).value_or(QString());
  return created;
}

platform::Result HiddenCopy::publish(const CleanCopyName& name, unsigned mode, QString& published) {
  const QByteArray from = toNativePath(path_);
  if (platform::Result finished = platform::finishWrittenFile(from.constData(), mode); !finished)
    return finished;
  platform::Result named;
  for (int i = 0; i < CleanCopyName::CandidateCount; ++i) {
    const QString candidate = name.candidate(i);
    named = platform::publishWrittenFile(from.constData(), toNativePath(candidate).constData());
    if (named) {
      published = candidate;
      path_.clear();
      return named;
    }
    if (named.error != std::errc::file_exists)
      break;
  }
  return named;
}

bool HiddenCopy::remove() {
  if (path_.isEmpty())
    return true;
  const platform::Result removed = platform::removeFile(toNativePath(path_).constData());
  if (!removed && removed.error != std::errc::no_such_file_or_directory)
    return false;
  path_.clear();
  return true;
}
