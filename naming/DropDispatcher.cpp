#include "DropDispatcher.h"

#include "FileActions.h"
#include "FileNameTrns.h"
#include "FileNameTrns2.h"
#include "FileNameTrns3.h"
#include "Placeholder.h"
#include "TrimBlanks.h"

#include <exception>

DropDispatcher::DropDispatcher(const NamingContext& context)
    : context_(context) {}

void DropDispatcher::zoneEntered(int zone) {
  if (zone >= 1 && zone <= 9)
    BX_No = zone;
}

namespace {

bool isHeaderZone(int zone) {
  return zone >= 1 && zone <= 6;
}

// The zones whose operations rename or copy what is dropped.
bool isRenamingZone(int zone) {
  return (zone >= 1 && zone <= 7) || zone == 9;
}

// A drop on a renaming zone is reported as a whole, also when a path throws.
class RecordedDrop {
public:
  RecordedDrop(DropRecorder& recorder, int zone, qsizetype items)
      : recorder_(isRenamingZone(zone) ? &recorder : nullptr) {
    if (recorder_)
      recorder_->dropStarted(zone, items);
  }
  ~RecordedDrop() {
    if (recorder_)
      recorder_->dropEnded();
  }
  RecordedDrop(const RecordedDrop&) = delete;
  RecordedDrop& operator=(const RecordedDrop&) = delete;

private:
  DropRecorder* recorder_;
};

} // namespace

void DropDispatcher::drop(const QStringList& paths) {
  const RecordedDrop recorded(context_.recorder, BX_No, paths.size());
  bool closeFlag = false;
  for (const QString& delivered : paths) {
    const QString path = longForm(delivered);
    try {
      runZone(path);
    } catch (const std::exception& e) {
      context_.user.errorMessage(QString::fromLocal8Bit(e.what()));
    }
    closeFlag = closeFlag || closesPropertyWindow();
    if (closeFlag && context_.property.propertyWindowExists())
      context_.property.closePropertyWindow();
  }
}

void DropDispatcher::runZone(const QString& path) {
  const TDropSettings& s = context_.settings;
  if (isHeaderZone(BX_No))
    FileNameTrns(context_, BX_No, s.HDCmbBx[size_t(BX_No - 1)], path);
  else if (BX_No == 7)
    FileNameTrns2(context_, BX_No, s.FTCmbBx1, path);
  else if (BX_No == 8)
    checkProperty(path);
  else if (BX_No == 9)
    FileNameTrns3(context_, BX_No, s.FTCmbBx2, path);
}

void DropDispatcher::checkProperty(const QString& path) {
  if (!FileActions::isFolder(path))
    context_.property.filePropertyCheck(BX_No, path);
}

// The property window stays open only after an operation that may have
// written a report into it.
bool DropDispatcher::closesPropertyWindow() const {
  const TDropSettings& s = context_.settings;
  if (isHeaderZone(BX_No))
    return !(s.HPrpty_Flg && isPlaceholder(s.zoneHeaderItem(BX_No)));
  if (BX_No == 7)
    return !s.FPrpty_Flg;
  return BX_No == 9;
}

// Linux file systems have no short 8.3 names to expand: every path already
// is its long form.
QString DropDispatcher::longForm(const QString& path) {
  return path;
}

bool DropDispatcher::zoneHasChoice(const TDropSettings& settings, int zone) {
  if (isHeaderZone(zone))
    return !trimBlanks(settings.zoneHeaderItem(zone)).isEmpty();
  if (zone == 7)
    return settings.FTCmbBx1 >= 0 && settings.FTCmbBx1 <= 11;
  return zone == 8 || zone == 9;
}
