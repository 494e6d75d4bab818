/*
 * Builds the Japanese or English text the journal shows the user, from pairs of constant strings
 * of which `in(langNum)` picks one and `QString::arg` fills the placeholders. Drop lines are built
 * from the time, source, item and undo-state helpers below. Step lines show full paths, or file
 * names plus the folder when a step stays in one folder. `report` chooses one message per
 * `UndoReport` status. For a partial or refused undo it lists the steps that were not undone, at
 * most `kListedSteps` of them, and counts the rest. File names reach the text through `printable`
 * only where `subject` names an item.
 */
#include "JournalTexts.h"

#include "BilingualText.h"

#include <QDateTime>
#include <QFileInfo>

namespace JournalTexts {

namespace {

constexpr BilingualText kRename{u"名前の変更", u"Rename"};
constexpr BilingualText kCopy{u"コピー", u"Copy"};
constexpr BilingualText kReplace{u"上書きコピー", u"Copy over an existing file"};
constexpr BilingualText kReplaceRename{u"上書きして元のファイルを削除",
                                       u"Copy over an existing file, original removed"};
constexpr BilingualText kFolderBackup{u"フォルダーのバックアップ", u"Folder backup"};

constexpr BilingualText kPanel{u"パネル", u"panel"};
constexpr BilingualText kCommandLine{u"コマンドライン", u"command line"};

constexpr BilingualText kUndone{u"元に戻しました", u"undone"};
constexpr BilingualText kResultMissing{u"処理後のファイルがありません",
                                       u"the result is no longer there"};
constexpr BilingualText kResultChanged{u"処理後に変更されています",
                                       u"the result has changed since the drop"};
constexpr BilingualText kNameTaken{u"元の名前が使われています", u"the old name is taken"};
constexpr BilingualText kCannotRestore{u"上書きされた内容は元に戻せません",
                                       u"the content it replaced cannot be brought back"};
constexpr BilingualText kFailed{u"できませんでした: %1", u"failed: %1"};

constexpr BilingualText kDone{u"ドロップ #%1（%2）を元に戻しました（%3）",
                              u"Drop #%1 (%2) undone (%3)."};
constexpr BilingualText kAndMore{u"%1 ほか %2 件", u"%1 and %2 more"};
constexpr BilingualText kPartly{u"ドロップ #%1 を元に戻しました。元に戻せなかった操作があります:",
                                u"Drop #%1 undone, except for these steps:"};
constexpr BilingualText kRefused{u"ドロップ #%1 を元に戻せませんでした:",
                                 u"Drop #%1 could not be undone:"};
constexpr BilingualText kInterrupted{
    u"ドロップ #%1 を元に戻す途中で、結果を履歴に記録できなくなりました。"
    u"もう一度元に戻すと、残りの操作を続けます:\r\n%2",
    u"Undoing drop #%1 stopped: the history could not keep what became of a step. Undo it "
    u"again to finish the remaining steps:\r\n%2"};
constexpr BilingualText kBeingUndone{u"ドロップ #%1 は別の場所で元に戻している最中です",
                                     u"Drop #%1 is being undone elsewhere."};
constexpr BilingualText kMore{u"ほか %1 件", u"and %1 more"};
constexpr BilingualText kNothing{u"元に戻せるドロップはありません", u"There is no drop to undo."};
constexpr BilingualText kAlready{u"ドロップ #%1 はすでに元に戻されています",
                                 u"Drop #%1 has already been undone."};
constexpr BilingualText kAlreadyTried{
    u"ドロップ #%1 は前に元に戻そうとしましたが、元に戻せませんでした",
    u"Drop #%1 could not be undone when that was tried before."};
constexpr BilingualText kNotFound{u"ドロップ #%1 は履歴にありません",
                                  u"Drop #%1 is not in the history."};
constexpr BilingualText kUnavailable{u"履歴を開けません:\r\n%1",
                                     u"The history cannot be opened:\r\n%1"};
constexpr BilingualText kBusy{u"ドロップの処理中です。終わってからもう一度お試しください",
                              u"A drop is still being handled; try again when it has finished."};
constexpr BilingualText kNotKept{u"（この結果は履歴に記録できませんでした）",
                                 u"(The history could not keep this result.)"};
constexpr BilingualText kDropLine{u"#%1  %2  ゾーン %3  %4  %5", u"#%1  %2  zone %3  %4  %5"};
constexpr BilingualText kOneStep{u"%1 件", u"%1 step"};
constexpr BilingualText kSteps{u"%1 件", u"%1 steps"};
constexpr BilingualText kOneItem{u"%1 件", u"%1 item"};
constexpr BilingualText kItems{u"%1 件", u"%1 items"};
constexpr BilingualText kUndoneAt{u"%1 に元に戻しました", u"undone %1"};
constexpr BilingualText kPartlyUndoneAt{u"%1 に一部を元に戻しました（%2/%3 件）",
                                        u"partly undone %1 (%2 of %3 steps)"};
constexpr BilingualText kInterruptedAt{u"%1 に元に戻す処理が中断されました",
                                       u"undo interrupted %1"};
constexpr BilingualText kRefusedAt{u"%1 に元に戻せませんでした", u"could not be undone %1"};
constexpr BilingualText kInParentheses{u"（%1）", u"(%1)"};
constexpr BilingualText kInFolder{u"（フォルダー: %1）", u"(in %1)"};

constexpr BilingualText kWarning{
    u"ドロップの履歴を記録できません。ファイルの処理は続けます。\r\n%1",
    u"Drops cannot be recorded in the history; files are still handled.\r\n%1"};

constexpr BilingualText kSetAside{
    u"ドロップの履歴が壊れていたため、%1 として残し、新しい履歴を始めました",
    u"The history of drops was damaged: it was kept as %1, and a new history was begun."};

// Steps named in one message at most; the rest are counted.
constexpr int kListedSteps = 10;

// Picks the singular text only for exactly 1. For example, 3 with the step texts gives "3 steps"
// in English, and 0 also takes the plural.
QString counted(qint64 count, const BilingualText& one, const BilingualText& many, int langNum) {
  return (count == 1 ? one : many).in(langNum).arg(count);
}

QString name(const QString& path) {
  return QFileInfo(path).fileName();
}

// The first item by its name, with how many more there were.
QString subject(const QString& firstPath, qint64 count, int langNum) {
  const QString first = printable(name(firstPath));
  // A count of 5 with first path "/a/x.txt" gives "x.txt and 4 more". A count of 1, or 0, gives
  // the name alone.
  return count > 1 ? kAndMore.in(langNum).arg(first).arg(count - 1) : first;
}

QString failedSteps(const UndoReport& report, int langNum) {
  QStringList lines;
  int failed = 0;
  // Every step whose outcome is anything but Undone counts as failed.
  for (const StepEntry& step : report.steps) {
    if (step.undo == UndoOutcome::Undone)
      continue;
    // With 13 failed steps, 10 lines are listed and the kMore line adds "and 3 more".
    if (++failed <= kListedSteps)
      lines << QStringLiteral("%1 → %2: %3")
                   .arg(name(step.source), name(step.result), outcome(step, langNum));
  }
  if (failed > kListedSteps)
    lines << kMore.in(langNum).arg(failed - kListedSteps);
  return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// `reserve` is only a lower bound, since each escape writes more than one character.
QString printable(const QString& name) {
  QString out;
  out.reserve(name.size());
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    if (u == u'\n')
      out += QLatin1String("\\n");
    else if (u == u'\r')
      out += QLatin1String("\\r");
    else if (u == u'\t')
      out += QLatin1String("\\t");
    else if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
      out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
    else
      out += c;
  }
  return out;
}

QString items(const DropEntry& drop, int langNum) {
  // With no first item known, only the number is shown, for example "3 items".
  if (drop.firstItem.isEmpty())
    return counted(drop.items, kOneItem, kItems, langNum);
  return subject(drop.firstItem, drop.items, langNum);
}

QString stepKind(StepKind kind, int langNum) {
  switch (kind) {
  case StepKind::Rename:
    return kRename.in(langNum);
  case StepKind::Copy:
    return kCopy.in(langNum);
  case StepKind::Replace:
    return kReplace.in(langNum);
  case StepKind::ReplaceRename:
    return kReplaceRename.in(langNum);
  case StepKind::FolderBackup:
    return kFolderBackup.in(langNum);
  }
  // Reached only for a value outside the enumerators; it gives empty text.
  return QString();
}

QString source(DropSource source, int langNum) {
  return (source == DropSource::CommandLine ? kCommandLine : kPanel).in(langNum);
}

QString outcome(const StepEntry& step, int langNum) {
  switch (step.undo) {
  case UndoOutcome::NotTried:
    return QString();
  case UndoOutcome::Undone:
    return kUndone.in(langNum);
  case UndoOutcome::ResultMissing:
    return kResultMissing.in(langNum);
  case UndoOutcome::ResultChanged:
    return kResultChanged.in(langNum);
  case UndoOutcome::NameTaken:
    return kNameTaken.in(langNum);
  case UndoOutcome::CannotRestore:
    return kCannotRestore.in(langNum);
  case UndoOutcome::Failed:
    return kFailed.in(langNum).arg(step.undoDetail);
  }
  return QString();
}

QString time(qint64 atMs) {
  return QDateTime::fromMSecsSinceEpoch(atMs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString dropLine(const DropEntry& drop, int langNum) {
  // The five-argument `arg` fills every placeholder in one pass. A `%1` inside a file name
  // therefore stays literal instead of being filled by a later argument.
  QString line = kDropLine.in(langNum).arg(QString::number(drop.id), time(drop.atMs),
                                           QString::number(drop.zone), source(drop.source, langNum),
                                           items(drop, langNum));
  // A drop with no undo time gets no parenthesis, so an untried drop ends after its items.
  if (drop.undoneAtMs)
    line += QStringLiteral("  ") + kInParentheses.in(langNum).arg(undoState(drop, langNum));
  return line;
}

QString undoState(const DropEntry& drop, int langNum) {
  if (!drop.undoneAtMs)
    return QString();
  const QString at = time(*drop.undoneAtMs);
  // An interrupted undo is reported before any step count is looked at.
  if (drop.undoInterrupted)
    return kInterruptedAt.in(langNum).arg(at);
  // A journal that could not keep the outcome knows only that the undo ran.
  const qint64 undone = drop.undoneSteps.value_or(drop.stepCount);
  // Given 5 steps, 5 undone gives "undone", 0 gives "could not be undone", and 2 gives "partly
  // undone … (2 of 5 steps)". A drop of 0 steps reads as undone, because this test comes before
  // the zero test.
  if (undone >= drop.stepCount)
    return kUndoneAt.in(langNum).arg(at);
  if (undone == 0)
    return kRefusedAt.in(langNum).arg(at);
  return kPartlyUndoneAt.in(langNum).arg(at).arg(undone).arg(drop.stepCount);
}

QString stepLine(const StepEntry& step, int langNum) {
  // Shows full paths, filled in one pass for the same reason as in `dropLine`.
  QString line =
      QStringLiteral("%1: %2 → %3").arg(stepKind(step.kind, langNum), step.source, step.result);
  if (step.undo != UndoOutcome::NotTried)
    line += QStringLiteral("  [%1]").arg(outcome(step, langNum));
  return line;
}

QString stepByName(const StepEntry& step, int langNum) {
  const QString folder = QFileInfo(step.result).path();
  // For example, "/a/x.txt" → "/b/x.txt" falls back to full paths. "/a/x.txt" → "/a/y.txt" gives
  // "Rename: x.txt → y.txt  (in /a)".
  if (QFileInfo(step.source).path() != folder)
    return stepLine(step, langNum);
  QString line = QStringLiteral("%1: %2 → %3")
                     .arg(stepKind(step.kind, langNum), name(step.source), name(step.result));
  if (step.undo != UndoOutcome::NotTried)
    line += QStringLiteral("  [%1]").arg(outcome(step, langNum));
  return line + QStringLiteral("  ") + kInFolder.in(langNum).arg(folder);
}

QString report(const UndoReport& r, int langNum) {
  QString text;
  switch (r.status) {
  case UndoReport::Status::Done:
    text = kDone.in(langNum).arg(
        QString::number(r.dropId),
        r.steps.isEmpty() ? QString() : subject(r.steps.first().source, r.steps.size(), langNum),
        counted(r.steps.size(), kOneStep, kSteps, langNum));
    break;
  case UndoReport::Status::Partly:
    text = kPartly.in(langNum).arg(r.dropId) + QStringLiteral("\r\n") + failedSteps(r, langNum);
    break;
  case UndoReport::Status::Refused:
    text = kRefused.in(langNum).arg(r.dropId) + QStringLiteral("\r\n") + failedSteps(r, langNum);
    break;
  case UndoReport::Status::Interrupted:
    // The statuses that return at once never get the note that the outcomes were not kept; only
    // Done, Partly, Refused and NothingToUndo can reach it.
    return kInterrupted.in(langNum).arg(r.dropId).arg(r.detail);
  case UndoReport::Status::NothingToUndo:
    text = kNothing.in(langNum);
    break;
  case UndoReport::Status::AlreadyUndone:
    return kAlready.in(langNum).arg(r.dropId);
  case UndoReport::Status::AlreadyTried:
    return kAlreadyTried.in(langNum).arg(r.dropId);
  case UndoReport::Status::NotFound:
    return kNotFound.in(langNum).arg(r.dropId);
  case UndoReport::Status::Unavailable:
    return unavailable(r.detail, langNum);
  case UndoReport::Status::Busy:
    return kBusy.in(langNum);
  case UndoReport::Status::BeingUndone:
    return kBeingUndone.in(langNum).arg(r.dropId);
  }
  if (!r.outcomesKept)
    text += QStringLiteral("\r\n") + kNotKept.in(langNum);
  return text;
}

QString unavailable(const QString& detail, int langNum) {
  return kUnavailable.in(langNum).arg(detail);
}

QString warning(const QString& detail, int langNum) {
  return kWarning.in(langNum).arg(detail);
}

QString warning(const JournalWarning& w, int langNum) {
  // Only SetAside has its own text, and its detail fills the name the damaged history was kept as.
  // Every other kind falls back to the generic warning.
  if (w.kind == JournalWarning::Kind::SetAside)
    return kSetAside.in(langNum).arg(w.detail);
  return warning(w.detail, langNum);
}

} // namespace JournalTexts
