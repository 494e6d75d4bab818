/*
 * Drives the property window through PropertyChecker, using a temporary ini file and a recording
 * user port. Each test runs filePropertyCheck, then reads the window's counter, memo text and
 * geometry through child widgets found by object name. Closing clicks the window's button and then
 * flushes deferred deletions; the tests rely on that flush to see the window gone. The last test
 * swaps in a user port whose wait runs the event loop, so a second check arrives while the first
 * is still waiting.
 */
#include "PdfTestSupport.h"
#include "PropertyChecker.h"
#include "RecordingUserPort.h"
#include "ReportLabels.h"
#include "ReportTestSupport.h"
#include "TDropSettings.h"
#include "TFPrptyFrm.h"
#include "TempDir.h"
#include "WindowIni.h"
#include "pdf/PdfLabels.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

namespace {

class PropertyWindowTest : public ::testing::Test {
protected:
  TempDir dir;
  TDropSettings settings;
  RecordingUserPort user;
  FakeReaders fake;
  std::optional<PropertyChecker> checker;

  void SetUp() override {
    // Pointing the ini file into the temp dir keeps stored window places from carrying over
    // between tests.
    settings.IniFilePath = dir.file(QStringLiteral("tessaly.ini"));
    checker.emplace(settings, user, fake.readers());
  }
  void TearDown() override {
    // The checker is reset first so that whatever it schedules for deletion is destroyed by the
    // flush; no event loop runs in these tests to do it otherwise.
    checker.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Each call writes a fresh a.txt and checks it, so repeated calls add runs to whatever window is
  // open.
  void check() { checker->filePropertyCheck(8, dir.write(QStringLiteral("a.txt"))); }
  TFPrptyFrm* window() const { return checker->window(); }
  QString counter() const {
    return window()->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text();
  }
  QString memo() const {
    return window()->findChild<QPlainTextEdit*>(QStringLiteral("JvMemo1"))->toPlainText();
  }
  // Left and Top are the window's outer position, Width and Height its own size.
  QRect placed() const { return QRect(window()->pos(), window()->size()); }
  QRect desktop() const { return QGuiApplication::primaryScreen()->virtualGeometry(); }
  void closeWindow() {
    // The QPointer turns null once the window is destroyed, which is how the expectation below
    // sees that the click ended in a deferred deletion.
    QPointer<TFPrptyFrm> w = window();
    window()->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
  }
};

TEST_F(PropertyWindowTest, FirstCheckOnAnEmptyIniOpensTheDefaultWindow) {
  ASSERT_FALSE(checker->propertyWindowExists());
  check();

  ASSERT_TRUE(checker->propertyWindowExists());
  TFPrptyFrm* w = window();
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isModal());
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("File プロパティ"));
  EXPECT_EQ(w->minimumSize(), QSize(300, 298));
  EXPECT_EQ(placed(), QRect(50, 50, 300, 600));
  EXPECT_EQ(counter(), QStringLiteral("1"));
  // The memo opens with a 49-star rule followed by the file-name line of the first run.
  EXPECT_TRUE(memo().startsWith(QString(49, u'*') + QStringLiteral("\nファイル名：a.txt\n")));
  auto* jvMemo = w->findChild<QPlainTextEdit*>(QStringLiteral("JvMemo1"));
  EXPECT_TRUE(jvMemo->isReadOnly());
  EXPECT_EQ(jvMemo->lineWrapMode(), QPlainTextEdit::NoWrap);

  // A second check goes into the same window.
  check();
  // The open window is reused and its counter counts runs, reaching 2 after the second check.
  EXPECT_EQ(window(), w);
  EXPECT_EQ(counter(), QStringLiteral("2"));
}

// A stored place off the screen is pulled back whole into the available
// area; one that fits is kept as it is.
TEST_F(PropertyWindowTest, AStoredPlaceOffTheScreenIsPulledBackOneThatFitsIsKept) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* name;
    QPoint stored;
  } offScreen[] = {
      {"far left and above", {-5000, -40}},
      {"beyond the right edge", {area.right() - 100, area.top() + 10}},
  };
  // Each case closes the window at the end, so the next check reads the rewritten ini instead of
  // reusing the open window.
  for (const auto& c : offScreen) {
    SCOPED_TRACE(c.name);
    dir.write(QStringLiteral("tessaly.ini"),
              QStringLiteral("[WindowPC]\nLeft=%1\nTop=%2\nWidth=320\nHeight=400\n")
                  .arg(c.stored.x())
                  .arg(c.stored.y())
                  .toUtf8());
    check();
    // Containment is checked on the frame, so the decorations must also end up inside the area;
    // the stored 320×400 size stays as written.
    EXPECT_TRUE(area.contains(window()->frameGeometry())) << placed().x() << ',' << placed().y();
    EXPECT_EQ(placed().size(), QSize(320, 400));
    closeWindow();
  }
  const QPoint inside = area.topLeft() + QPoint(10, 20);
  dir.write(QStringLiteral("tessaly.ini"),
            QStringLiteral("[WindowPC]\nLeft=%1\nTop=%2\nWidth=320\nHeight=400\n")
                .arg(inside.x())
                .arg(inside.y())
                .toUtf8());
  check();
  EXPECT_EQ(placed(), QRect(inside, QSize(320, 400)));
  closeWindow();
}

TEST_F(PropertyWindowTest, CloseWritesTheGeometryAndTheNextWindowStartsAfresh) {
  // An unrelated [Window] section placed first in the ini must still lead the file after the close
  // writes its own section.
  dir.write(QStringLiteral("tessaly.ini"), "[Window]\nLeft=7\n");
  check();
  check();
  check();
  // Moving and resizing after three runs sets the geometry that the close must store.
  window()->move(120, 90);
  window()->resize(410, 350);

  closeWindow();
  EXPECT_FALSE(checker->propertyWindowExists());

  const WindowGeometry stored =
      WindowIni::readGeometry(settings, WindowIni::Window::PropertyWindow);
  EXPECT_EQ(QRect(stored.Left, stored.Top, stored.Width, stored.Height), QRect(120, 90, 410, 350));
  EXPECT_TRUE(dir.read(QStringLiteral("tessaly.ini")).startsWith("[Window]\nLeft=7\n"));

  // The reopened window takes the stored place but starts a new report: counter 1 and one
  // file-name line.
  check();
  EXPECT_EQ(placed(), QRect(120, 90, 410, 350));
  EXPECT_EQ(counter(), QStringLiteral("1"));
  EXPECT_EQ(memo().count(QStringLiteral("ファイル名：")), 1);
}

TEST_F(PropertyWindowTest, RunThatEndsEarlyLeavesTheCounterAsItWas) {
  check();
  // gone.txt is never written, so this run ends early. The counter stays at 1, while the report's
  // CheckCount counts both runs and one error reaches the user port.
  checker->filePropertyCheck(8, dir.file(QStringLiteral("gone.txt")));
  EXPECT_EQ(counter(), QStringLiteral("1"));
  EXPECT_EQ(window()->report().CheckCount, 2);
  EXPECT_EQ(user.errors.size(), 1);
}

TEST_F(PropertyWindowTest, ClosePropertyWindowClosesIt) {
  check();
  checker->closePropertyWindow();
  EXPECT_FALSE(checker->propertyWindowExists());
  // Flushing deferred deletions lets the window's teardown run, after which the ini file is
  // expected to exist.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(QFile::exists(settings.IniFilePath));
}

// The desktop's wait: each round runs the event loop. In the first round the
// user drops a further file on the property zone.
class EventLoopUserPort : public RecordingUserPort {
public:
  std::function<void()> dropDuringWait;
  void pumpEvents() override {
    RecordingUserPort::pumpEvents();
    // The exchange clears the callback before calling it, so the nested check, which waits and
    // pumps again, does not drop the file a second time.
    QCoreApplication::processEvents();
    if (dropDuringWait)
      std::exchange(dropDuringWait, nullptr)();
  }
};

TEST_F(PropertyWindowTest, PdfThroughPdfInfoWhileTheEventLoopRuns) {
  EventLoopUserPort desktop;
  // Rebuilt with the event-loop port so that the outer check's waits go through pumpEvents.
  checker.emplace(settings, desktop, fake.readers());
  const QString outer = dir.write(QStringLiteral("outer.pdf"), samplePdf());
  const QString inner = dir.write(QStringLiteral("inner.pdf"), samplePdf());
  desktop.dropDuringWait = [&] { checker->filePropertyCheck(8, inner); };

  checker->filePropertyCheck(8, outer);

  const QString stars(49, u'*');
  const QStringList expected{
      stars,
      u"ファイル名：outer.pdf"_qs,
      stars,
      // The file dropped during the wait: pdfinfo is busy, its run ends.
      stars,
      u"ファイル名：inner.pdf"_qs,
      stars,
      u"【説明】"_qs,
      u"  タイトル： ABC123"_qs,
      u"  表題： 四半期報告"_qs,
      u"  タグ： "_qs,
      u"  分類項目： "_qs,
      u"  コメント： "_qs,
      u"【元の場所】"_qs,
      u"  作成者： Ann Lee"_qs,
      u"  前回保存者： "_qs,
      u"  改訂番号： "_qs,
      u"  バージョン番号： PDF-1.7"_qs,
      u"  プログラム名： Word/Acrobat"_qs,
      u"  会社： "_qs,
      u"  マネージャ： "_qs,
      u"  コンテンツの作成日時： 2024/03/05 09:05:07"_qs,
      u"  前回の保存日時： 2024/03/06 10:11:12"_qs,
      QString(),
      u"【ファイル】"_qs,
  };
  // The inner file's header lines fall between the outer file's header and its details, because
  // the inner run starts and ends inside the outer run's wait. Only the leading lines are
  // compared.
  EXPECT_EQ(memo().split(u'\n').mid(0, expected.size()), expected);
  EXPECT_EQ(desktop.errors,
            QStringList{ReportLabels::readFailed(0, inner, PdfLabels::kPdfInfoBusy.in(0))});
  // Only the busy error for the inner file reaches the user, and the counter reads 2 once both
  // runs are done.
  EXPECT_EQ(counter(), QStringLiteral("2"));
}

} // namespace
