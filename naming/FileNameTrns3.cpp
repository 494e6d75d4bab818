#include "FileNameTrns3.h"

#include "CopyCleanup.h"
#include "DatePatternWriter.h"
#include "FileActions.h"
#include "FolderCheck.h"
#include "FolderCopy.h"
#include "FooterName.h"
#include "NamePath.h"
#include "RecordedActions.h"

#include <functional>
#include <system_error>

namespace {

constexpr BilingualText CannotRenameFile{u"ファイルのリネームができませんでした",
                                         u"Unable to rename file"};
constexpr BilingualText CannotRenameFolder{u"フォルダーのリネームができませんでした",
                                           u"Unable to rename folder"};
constexpr BilingualText FileBackupFailed{u"フッター処理ができませんでした[1]",
                                         u"Could not process footer[1]"};
constexpr BilingualText FolderBackupFailed{u"フッター処理ができませんでした[2]",
                                           u"Could not process footer[2]"};

// Candidates of a backup: the new name itself, then ~01 to ~98.
constexpr int CandidateCount = 99;

bool targetExists(const platform::Result& result) {
  return result.error == std::errc::file_exists;
}

// Equal apart from the case of ASCII letters.
bool sameIgnoringAsciiCase(QStringView a, QStringView b) {
  if (a.size() != b.size())
    return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const char16_t x = a.at(i).unicode();
    const char16_t y = b.at(i).unicode();
    if (x != y && (x > 127 || y > 127 || QChar::toLower(x) != QChar::toLower(y)))
      return false;
  }
  return true;
}

struct Drop {
  const NamingContext& ctx;
  NamePath path;
  QString oldPath;
  const FolderCheck& isFolder;
  FooterName name;

  QString candidate(int index) const {
    return path.withName(index == 0 ? name.name() : name.withCounter(index));
  }
};

void renameInPlace(const Drop& d) {
  const TDropSettings& s = d.ctx.settings;
  const QString newPath = d.candidate(0);
  const bool sameName = sameIgnoringAsciiCase(d.oldPath, newPath);
  // A folder keeps a name that would change only in letter case.
  if (sameName && d.isFolder())
    return;
  const platform::Result renamed = RecordedActions::renameNoReplace(d.ctx, d.oldPath, newPath);
  if (renamed)
    return;
  // On a file system that ignores case the target may be the file itself.
  if (targetExists(renamed) && sameName)
    return;
  if (d.isFolder()) {
    d.ctx.show(CannotRenameFolder);
    return;
  }
  // With FOver_Flg the target gets the content and the dropped file stays.
  if (targetExists(renamed) && s.FOver_Flg &&
      RecordedActions::copyReplace(d.ctx, d.oldPath, newPath))
    return;
  d.ctx.show(CannotRenameFile);
}

void backUpFile(const Drop& d) {
  for (int i = 0; i < CandidateCount; ++i) {
    const platform::Result copied =
        RecordedActions::copyNoReplace(d.ctx, d.oldPath, d.candidate(i));
    if (copied)
      return;
    if (!targetExists(copied))
      break;
    d.ctx.user.pumpEvents();
  }
  d.ctx.show(FileBackupFailed);
}

// The first candidate name nothing stands at, or -1 when all are taken.
int firstFreeCandidate(const Drop& d) {
  for (int i = 0; i < CandidateCount; ++i) {
    if (!FileActions::exists(d.candidate(i)))
      return i;
    d.ctx.user.pumpEvents();
  }
  return -1;
}

// What stays of a copy that could not be removed is recorded, so that it can
// be found and taken back.
void removeUnfinished(const Drop& d, const QString& work) {
  if (!CopyCleanup(d.ctx, work))
    d.ctx.recorder.folderBackedUp(d.oldPath, work);
}

// The finished tree takes the first candidate name still free; another
// program may have taken the one found before the copy.
void publishBackup(const Drop& d, const QString& work, int first) {
  for (int i = first; i < CandidateCount; ++i) {
    const platform::Result named = FileActions::renameNoReplace(work, d.candidate(i));
    if (named) {
      d.ctx.recorder.folderBackedUp(d.oldPath, d.candidate(i));
      return;
    }
    if (!targetExists(named))
      break;
    d.ctx.user.pumpEvents();
  }
  d.ctx.show(FolderBackupFailed);
  removeUnfinished(d, work);
}

// The tree is copied under a hidden name and takes the backup's name only
// once complete: a copy cut short by a kill, a logout or a crash never passes
// for a backup.
void backUpFolder(const Drop& d) {
  const int first = firstFreeCandidate(d);
  QString work;
  if (first < 0 || !FileActions::createUnfinishedFolder(d.path.dir, work)) {
    d.ctx.show(FolderBackupFailed);
    return;
  }
  FolderCopy copy(d.ctx);
  if (copy.run(d.oldPath, work) == FolderCopy::Outcome::Stopped)
    removeUnfinished(d, work);
  else
    publishBackup(d, work, first);
}

const BilingualText& failureOf(bool isFolder, bool backup) {
  if (isFolder)
    return backup ? FolderBackupFailed : CannotRenameFolder;
  return backup ? FileBackupFailed : CannotRenameFile;
}

QString withoutTrailingSlashes(QString path) {
  while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
    path.chop(1);
  return path;
}

// Every path of a drop within one second gets the same stamp: write it once.
QString footerText(const NamingContext& ctx, const QString& FTCmbStr) {
  struct Written {
    QString pattern;
    QDateTime at;
    QString text;
  };
  static Written last;
  const QDateTime now = ctx.clock();
  if (now != last.at || now.timeSpec() != last.at.timeSpec() || FTCmbStr != last.pattern)
    last = {FTCmbStr, now, DatePatternWriter::write(FTCmbStr, now).value_or(FTCmbStr)};
  return last.text;
}

} // namespace

void FileNameTrns3(const NamingContext& ctx, int /*BX_No*/, const QString& FTCmbStr,
                   const QString& Old_FileNameStr) {
  const TDropSettings& s = ctx.settings;
  const QString oldPath = withoutTrailingSlashes(Old_FileNameStr);
  const FolderCheck isFolder(oldPath);
  const bool isPattern = DatePatternWriter::isPattern(FTCmbStr);
  const QString footer = isPattern ? footerText(ctx, FTCmbStr) : FTCmbStr;
  const NamePath path = NamePath::split(oldPath);
  const Drop drop{ctx, path, oldPath, isFolder,
                  FooterName(s, path.name, std::cref(isFolder), footer, isPattern && s.FExchg_Flg)};
  if (!isSingleComponent(drop.name.name())) {
    ctx.show(failureOf(isFolder(), s.FCopy_Flg));
    return;
  }
  if (!s.FCopy_Flg)
    renameInPlace(drop);
  else if (isFolder())
    backUpFolder(drop);
  else
    backUpFile(drop);
}
