/*
 * Drives the property window through PropertyChecker with a real office and checks how long that
 * office lives. FakeReaders handles the other readers; after the first .odt file exactly one
 * office runs under the test process, and later files in the same window reuse it. officesOf
 * tracks the office processes under the test, while the window is closed by its button, directly,
 * or from a running event loop while the office is stopped. WatchingUserPort hooks pumpEvents to
 * sample the window each time the bridge lets events run.
 */
#include "OfficeProcesses.h"
#include "OfficeTestSupport.h"
#include "PropertyChecker.h"
#include "QtPrinters.h"
#include "RecordingUserPort.h"
#include "ReportTestSupport.h"
#include "TDropSettings.h"
#include "TFPrptyFrm.h"
#include "TempDir.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <signal.h>

// The property window with the program's own document sources: the office
// lives as long as the window.
namespace {

TEST(OfficeWindowTest, OneOfficeServesTheWindowAndEndsWithIt) {
  useTestCache();
  TempDir dir;
  TDropSettings settings;
  settings.IniFilePath = dir.file(QStringLiteral("tessaly.ini"));
  RecordingUserPort user;
  FakeReaders fake;
  PropertyChecker checker(settings, user, fake.readers());
  const qint64 self = QCoreApplication::applicationPid();

  checker.filePropertyCheck(
      8, copyOf(QStringLiteral("office/properties.odt"), dir.file(QStringLiteral("plan.odt"))));
  // The office list is taken after the first file. The next two files must reuse that one office,
  // so the list has to stay the same.
  const QList<qint64> offices = officesOf(self);
  checker.filePropertyCheck(
      8, copyOf(QStringLiteral("office/properties.ods"), dir.file(QStringLiteral("book.ods"))));
  // Rich text under the word processor's name: the stand-in cannot open it, the office can.
  checker.filePropertyCheck(
      8, copyOf(QStringLiteral("office/properties.rtf"), dir.file(QStringLiteral("rich.doc"))));

  EXPECT_TRUE(user.errors.isEmpty()) << user.errors.join(u'\n').toStdString();
  TFPrptyFrm* window = checker.window();
  ASSERT_NE(window, nullptr);
  // After three files Edit1 reads 3, and the memo holds the title line and the tag line once per
  // file.
  EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("3"));
  const QString memo = window->findChild<QPlainTextEdit*>(QStringLiteral("JvMemo1"))->toPlainText();
  EXPECT_EQ(memo.count(QStringLiteral("  タイトル： 「秘」企画書\n")), 3);
  EXPECT_EQ(memo.count(QStringLiteral("  タグ： a,b,c\n")), 3);
  EXPECT_TRUE(memo.contains(QStringLiteral("ファイル名：plan.odt\n")));
  EXPECT_TRUE(memo.contains(QStringLiteral("ファイル名：book.ods\n")));
  EXPECT_TRUE(memo.contains(QStringLiteral("ファイル名：rich.doc\n")));
  EXPECT_EQ(offices.size(), 1);
  EXPECT_EQ(officesOf(self), offices);

  window->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
  // Clicking the button leaves deferred deletes pending; running them here lets the window's
  // absence and the office's end be checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(checker.propertyWindowExists());
  EXPECT_TRUE(officesOf(self).isEmpty());
}

// Notes what the property window shows each time the office lets events run.
class WatchingUserPort : public RecordingUserPort {
public:
  // Optional; it runs after each pump, while a check is still under way.
  std::function<void()> watch;
  void pumpEvents() override {
    RecordingUserPort::pumpEvents();
    if (watch)
      watch();
  }
};

TEST(OfficeWindowTest, TheWindowSaysSoWhileTheOfficeStarts) {
  useTestCache();
  TempDir dir;
  TDropSettings settings;
  settings.IniFilePath = dir.file(QStringLiteral("tessaly.ini"));
  WatchingUserPort user;
  FakeReaders fake;
  PropertyChecker checker(settings, user, fake.readers());
  QStringList shown;
  // Records the notice's text, or empty text while it is hidden or absent. An entry is added only
  // when the text differs from the last one, so shown lists the changes in order.
  user.watch = [&] {
    const auto* notice = checker.window()->findChild<QLabel*>(QStringLiteral("OfficeNotice"));
    const QString text =
        notice && notice->isVisibleTo(checker.window()) ? notice->text() : QString();
    if (shown.isEmpty() || shown.last() != text)
      shown << text;
  };

  checker.filePropertyCheck(
      8, copyOf(QStringLiteral("office/properties.odt"), dir.file(QStringLiteral("plan.odt"))));

  EXPECT_TRUE(user.errors.isEmpty()) << user.errors.join(u'\n').toStdString();
  // The first thing seen while the office starts is the waiting notice, and by the end it is
  // hidden again.
  EXPECT_EQ(shown.first(), QStringLiteral("オフィスを起動しています。数秒お待ちください…"));
  const auto* notice = checker.window()->findChild<QLabel*>(QStringLiteral("OfficeNotice"));
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->isVisibleTo(checker.window()));
  const QString memo =
      checker.window()->findChild<QPlainTextEdit*>(QStringLiteral("JvMemo1"))->toPlainText();
  EXPECT_TRUE(memo.contains(QStringLiteral("  タイトル： 「秘」企画書\n")));
  // Closing the window and running deferred deletes ends the window and its office within this
  // test.
  checker.closePropertyWindow();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(OfficeWindowTest, ClosingTheWindowLetsEventsRunWhileAHungOfficeIsEnded) {
  useTestCache();
  TempDir dir;
  TDropSettings settings;
  settings.IniFilePath = dir.file(QStringLiteral("tessaly.ini"));
  RecordingUserPort user;
  FakeReaders fake;
  PropertyChecker checker(settings, user, fake.readers());
  const qint64 self = QCoreApplication::applicationPid();
  checker.filePropertyCheck(
      8, copyOf(QStringLiteral("office/properties.odt"), dir.file(QStringLiteral("plan.odt"))));
  const QList<qint64> offices = officesOf(self);
  // Exactly one office must be running. It is then stopped with SIGSTOP so it cannot answer while
  // the window closes.
  ASSERT_EQ(offices.size(), 1);
  ::kill(pid_t(offices.front()), SIGSTOP);

  // Closed from the running program's event loop, as the user closes it.
  const QPointer<TFPrptyFrm> window = checker.window();
  QEventLoop loop;
  bool eventsRanWhileEnding = false;
  QTimer poll;
  // Every 20 ms: if the window is already gone while the stopped office is still listed, events
  // ran during the ending. Once the office leaves the list, the loop stops.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const bool officeLeft = officesOf(self).contains(offices.front());
    if (window.isNull() && officeLeft)
      eventsRanWhileEnding = true;
    if (!officeLeft)
      loop.quit();
  });
  // This runs inside loop.exec, so the close starts from a live event loop as a user's click
  // would, and polling begins only after it.
  QTimer::singleShot(0, [&] {
    checker.closePropertyWindow();
    poll.start(20);
  });
  // Caps the wait at 60 seconds in case the office never leaves.
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  loop.exec();

  EXPECT_TRUE(eventsRanWhileEnding);
  // officesLeftBy must also find nothing left behind by this process.
  EXPECT_TRUE(officesLeftBy(self).isEmpty());
}

} // namespace
