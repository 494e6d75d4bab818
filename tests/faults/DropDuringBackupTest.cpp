// A drop that arrives on the panel while a long folder backup lets events
// run, through the real panel, dispatcher and file operations: it waits for
// the backup, which finishes whole, and is then carried out itself.
#include "DesktopFakes.h"
#include "DispatcherDropPort.h"
#include "DropDispatcher.h"
#include "DropZone.h"
#include "NamingContext.h"
#include "QtPrinters.h"
#include "RecordingPropertyCheckPort.h"
#include "TFDropFrm.h"
#include "TestMimeTypes.h"
#include "TreeSnapshot.h"
#include "UserFiles.h"
#include "WorkFolder.h"
#include "ZoneDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A user whose event loop, at one moment of the backup, sees another drop.
class BusyUser : public RecordingUserPort {
public:
  std::function<void()> meanwhile;
  void pumpEvents() override {
    RecordingUserPort::pumpEvents();
    if (pumps == 50 && meanwhile)
      meanwhile();
  }
};

void dropOn(TFDropFrm* panel, int zone, const std::string& path) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  const QPoint at = panel->zone(zone)->geometry().center() + panel->container()->pos();
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &enter);
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &drop);
}

TEST(DropDuringBackupTest, ARenameOfTheFolderBeingBackedUpWaitsForTheBackup) {
  ensureApplication();
  registerTestMimeTypes();
  WorkFolder folder;
  UserFiles::makeTree(folder / "Data", 200);
  const TreeSnapshot before = TreeSnapshot::of(folder.path());

  TDropSettings settings = ZoneDrop::settings();
  settings.FCopy_Flg = true;
  settings.FldChkBx[0] = true;
  BusyUser user;
  RecordingPropertyCheckPort property;
  const NamingContext context{settings, user, property,
                              fixedClock(QDateTime(QDate(2023, 12, 15), QTime(14, 5, 9)))};
  DropDispatcher dispatcher(context);
  DispatcherDropPort drops(dispatcher, {});
  MemoryPanelStore store;
  FixedScreen screen;
  int zoneCount = 0;
  auto* panel = new TFDropFrm({settings, store, drops, user, screen.environment(), zoneCount});
  panel->applySpacing();
  panel->showPanel();

  // Half-way through the backup, the user drops the same folder on the
  // header zone.
  user.meanwhile = [&] {
    ASSERT_TRUE(panel->isBusy());
    dropOn(panel, 1, folder / "Data");
  };
  dropOn(panel, 9, folder / "Data");

  EXPECT_GT(user.pumps, 50);
  EXPECT_EQ(user.messages + user.errors, QStringList());
  const TreeSnapshot backedUp = before.withTreeCopy("Data", "Data" + ZoneDrop::kStamp);
  EXPECT_TRUE(sameTree(backedUp.renamed("Data", "「秘」_Data"), TreeSnapshot::of(folder.path())));
  delete panel;
}

} // namespace
