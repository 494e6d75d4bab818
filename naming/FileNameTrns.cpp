#include "FileNameTrns.h"

#include "FileActions.h"
#include "FolderCheck.h"
#include "HeaderPlan.h"
#include "NamePath.h"
#include "RecordedActions.h"
#include "TrimBlanks.h"

namespace {

using Case = HeaderPlan::Case;

const BilingualText kAddByCopyFailed{u"ヘッダー付けができませんでした[1]",
                                     u"Could not add header[1]"};
const BilingualText kAddByRenameFailed{u"ヘッダー付けができませんでした[2]",
                                       u"Could not add header[2]"};
const BilingualText kRemoveFailed{u"ヘッダー削除ができませんでした", u"Failed to delete header"};
const BilingualText kExchangeFailed{u"ヘッダー変更ができませんでした", u"Could not change header"};

const BilingualText& failureText(Case headerCase, bool byCopy) {
  switch (headerCase) {
  case Case::Remove:
    return kRemoveFailed;
  case Case::Exchange:
    return kExchangeFailed;
  default:
    return byCopy ? kAddByCopyFailed : kAddByRenameFailed;
  }
}

QString slotItem(const TDropSettings& settings, int index) {
  if (index < 0 || index >= settings.SlotList.size())
    return QString();
  return settings.SlotList.at(index);
}

} // namespace

void FileNameTrns(const NamingContext& context, int BX_No, int HDCmbBx,
                  const QString& Old_FileNameStr) {
  const TDropSettings& s = context.settings;
  const QString zoneItem = slotItem(s, HDCmbBx);
  if (trimBlanks(zoneItem).isEmpty())
    return; // the zone has no header chosen

  const NamePath old = NamePath::split(Old_FileNameStr);
  const HeaderPlan plan =
      HeaderPlan::make(s.HdrList, zoneItem, old.name, TDropSettings::separatorFor(s.DlmtStrNum));
  if (plan.headerCase == Case::Nothing)
    return;

  const FolderCheck isFolder(Old_FileNameStr);
  const bool byCopy = s.Copy_Flg && !isFolder();
  const bool wantsReport = plan.headerCase == Case::Remove && s.HPrpty_Flg && !isFolder();

  if (!isSingleComponent(plan.newName)) {
    context.show(failureText(plan.headerCase, byCopy));
    return;
  }
  const QString newPath = old.withName(plan.newName);

  platform::Result result;
  if (byCopy) {
    result = s.Over_Flg ? RecordedActions::copyReplace(context, Old_FileNameStr, newPath)
                        : RecordedActions::copyNoReplace(context, Old_FileNameStr, newPath);
  } else {
    result = RecordedActions::renameNoReplace(context, Old_FileNameStr, newPath);
    if (!result && isFolder())
      return; // a folder that keeps its name is left without a word
    if (!result && s.Over_Flg)
      result = RecordedActions::copyReplace(context, Old_FileNameStr, newPath);
  }
  if (!result) {
    context.show(failureText(plan.headerCase, byCopy));
    return;
  }
  if (wantsReport)
    context.property.filePropertyCheck(BX_No, newPath);
}
