#include "FileNameTrns2.h"

#include "ExtSplit.h"
#include "FileActions.h"
#include "FolderCheck.h"
#include "NamePath.h"
#include "NumberingSuffix.h"
#include "RecordedActions.h"
#include "StrClassCheck.h"

#include <optional>

namespace {

constexpr BilingualText FooterDeleteFailed{u"フッター削除ができませんでした",
                                           u"Failed to delete the footer."};
constexpr int MaxFooterLength = 12;

struct FooterCut {
  QString footer;
  QString newBase;
};

FooterCut cutLeft(QString base, qsizetype n) {
  const QString footer = base.left(n);
  // A backup suffix at the end goes together with a left footer.
  if (NumberingSuffix::endsWith(base))
    base.chop(NumberingSuffix::Length);
  return {footer, base.mid(n)};
}

FooterCut cutRight(const TDropSettings& s, const QString& base, qsizetype n) {
  // Suffixes are only written while zone 9 is shown.
  if (n >= 3 && s.FldChkBx[8] && NumberingSuffix::endsWith(QStringView(base).last(n)))
    n += NumberingSuffix::Length;
  return {base.right(n), base.left(qMax<qsizetype>(0, base.size() - n))};
}

bool footerPasses(const TDropSettings& s, const QString& footer) {
  const bool matches = s.FStr_Num == 3 ? footer == s.SpFtStr : StrClassCheck(s.FStr_Num, footer);
  return matches && !s.HdrList.contains(footer);
}

// The base without its footer, or nothing when no footer may be deleted.
std::optional<QString> baseWithoutFooter(const TDropSettings& s, const QString& base, int n) {
  if (n < 1 || n > MaxFooterLength || n >= base.size())
    return std::nullopt;
  const FooterCut cut = s.LeftF_Flg ? cutLeft(base, n) : cutRight(s, base, n);
  // A name left with its extension alone would turn into a hidden file.
  if (!footerPasses(s, cut.footer) || cut.newBase.isEmpty())
    return std::nullopt;
  return cut.newBase;
}

enum class Outcome { Done, Failed, Quiet };

Outcome copyFile(const NamingContext& ctx, const QString& from, const QString& to) {
  const platform::Result copied = ctx.settings.FOver_Flg
                                      ? RecordedActions::copyReplace(ctx, from, to)
                                      : RecordedActions::copyNoReplaceLongTarget(ctx, from, to);
  return copied ? Outcome::Done : Outcome::Failed;
}

Outcome renameItem(const NamingContext& ctx, const FolderCheck& isFolder, const QString& from,
                   const QString& to) {
  if (RecordedActions::renameNoReplace(ctx, from, to))
    return Outcome::Done;
  if (isFolder())
    return Outcome::Quiet;
  // A dropped file that stays is a rename not done: the user is told.
  if (!ctx.settings.FOver_Flg || !RecordedActions::copyReplaceThenRemove(ctx, from, to))
    return Outcome::Failed;
  return Outcome::Done;
}

} // namespace

void FileNameTrns2(const NamingContext& ctx, int BX_No, int FTCmbBx,
                   const QString& Old_FileNameStr) {
  const TDropSettings& s = ctx.settings;
  const NamePath path = NamePath::split(Old_FileNameStr);
  const ExtSplit split(path.name);
  const std::optional<QString> newBase = baseWithoutFooter(s, split.base, FTCmbBx + 1);
  if (!newBase)
    return;
  const FolderCheck isFolder(Old_FileNameStr);
  const QString newName = *newBase + split.ext;
  if (!isSingleComponent(newName)) {
    ctx.show(FooterDeleteFailed);
    return;
  }
  const QString newPath = path.withName(newName);
  // Asked before the rename takes the path away.
  const bool wantsReport = s.FPrpty_Flg && !isFolder();
  const Outcome outcome = (s.FCopy_Flg && !isFolder())
                              ? copyFile(ctx, Old_FileNameStr, newPath)
                              : renameItem(ctx, isFolder, Old_FileNameStr, newPath);
  if (outcome == Outcome::Failed)
    ctx.show(FooterDeleteFailed);
  else if (outcome == Outcome::Done && wantsReport)
    ctx.property.filePropertyCheck(BX_No, newPath);
}
