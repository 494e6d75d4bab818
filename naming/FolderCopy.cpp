#include "FolderCopy.h"

#include "FileActions.h"

namespace {

constexpr BilingualText CannotCopy{u"【注意】コピーできないファイルがあります\r\n確認してください",
                                   u"【Note】Some files cannot be copied.\r\nplease confirm"};

constexpr BilingualText LimitExceeded{
    u"コピーファイル数の制限値%1を超えました\r\n制限値を変更してください",
    u"The limit of %1 copy files has been exceeded.\r\nPlease change the limit value"};

QString withSlash(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

FolderCopy::Outcome FolderCopy::run(const QString& source, const QString& target) {
  copyFolder(withSlash(source), withSlash(target));
  return stopped_ ? Outcome::Stopped : Outcome::Complete;
}

void FolderCopy::copyFolder(const QString& source, const QString& target) {
  QList<FileActions::FolderEntry> entries;
  // A folder that cannot be read would be missing from the backup unnoticed.
  if (!FileActions::listFolder(source, entries)) {
    stopOnCopyFailure();
    return;
  }
  bool targetMade = false;
  for (const FileActions::FolderEntry& entry : std::as_const(entries)) {
    if (entry.name.isEmpty()) {
      stopOnCopyFailure(); // a name that cannot be carried over faithfully
    } else if (entry.kind == platform::EntryKind::Folder) {
      copySubfolder(source + entry.name, target + entry.name);
    } else {
      if (!targetMade)
        targetMade = FileActions::createFolders(target).ok();
      copyFile(entry.kind, source + entry.name, target + entry.name);
    }
    if (stopped_)
      return;
  }
}

void FolderCopy::copySubfolder(const QString& source, const QString& target) {
  if (overLimit()) {
    stopAtLimit();
    return;
  }
  // Also an empty folder belongs to the backup.
  if (!FileActions::createFolders(target)) {
    stopOnCopyFailure();
    return;
  }
  copyFolder(withSlash(source), withSlash(target));
  if (!stopped_)
    ctx_.user.pumpEvents();
}

void FolderCopy::copyFile(platform::EntryKind kind, const QString& source, const QString& target) {
  // Pipes, sockets and devices have no content to copy; reading a pipe would block.
  if (kind == platform::EntryKind::Other || !FileActions::copyNoReplace(source, target)) {
    stopOnCopyFailure();
    return;
  }
  ++cpyNum_;
  if (overLimit()) {
    stopAtLimit();
    return;
  }
  ctx_.user.pumpEvents();
  if (!ctx_.user.progress(cpyNum_, ctx_.settings.copyLimit()))
    stopped_ = true;
}

bool FolderCopy::overLimit() const {
  return cpyNum_ > ctx_.settings.copyLimit();
}

void FolderCopy::stopAtLimit() {
  ctx_.user.message(LimitExceeded.in(ctx_.settings.LangNum).arg(ctx_.settings.copyLimit()));
  stopped_ = true;
}

void FolderCopy::stopOnCopyFailure() {
  ctx_.show(CannotCopy);
  stopped_ = true;
}
