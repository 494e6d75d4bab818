// The property window's second part: what else travels with each file.
#include "CleanDialog.h"
#include "FindingsView.h"
#include "PropertyChecker.h"
#include "RecordingUserPort.h"
#include "ReportTestSupport.h"
#include "TDropSettings.h"
#include "TFPrptyFrm.h"
#include "TempDir.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class FindingsWindowTest : public ::testing::Test {
protected:
  TempDir dir;
  TDropSettings settings;
  RecordingUserPort user;
  FakeReaders fake;
  std::optional<PropertyChecker> checker;
  CleanMaker cleaner;

  void SetUp() override { settings.IniFilePath = dir.file(QStringLiteral("tessaly.ini")); }
  void TearDown() override {
    checker.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void check(const QString& name) {
    if (!checker)
      checker.emplace(settings, user, fake.readers(), cleaner);
    const QString path = dir.file(name);
    QFile::copy(QStringLiteral(TESSALY_TEST_DATA "/inspect/carrying.docx"), path);
    checker->filePropertyCheck(8, path);
  }
  FindingsView* view() const {
    return checker->window()->findChild<FindingsView*>(QStringLiteral("Findings"));
  }
  // Each row of the newest file: category, then what, value and where.
  QStringList rows() const {
    QStringList list;
    const QTreeWidgetItem* file = view()->FindingsTree->topLevelItem(0);
    for (int c = 0; c < file->childCount(); ++c) {
      list << file->child(c)->text(0);
      for (int r = 0; r < file->child(c)->childCount(); ++r) {
        const QTreeWidgetItem* row = file->child(c)->child(r);
        list << QStringLiteral("  ") + row->text(0) + u'|' + row->text(1) + u'|' + row->text(2);
      }
    }
    return list;
  }
};

TEST_F(FindingsWindowTest, GroupsTheFindingsByCategoryUnderASummary) {
  settings.LangNum = 1;
  check(QStringLiteral("offer.docx"));
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(view()->SummaryLabel->text(),
            QStringLiteral("offer.docx: 7 items: properties 3, comments 1, tracked changes 1, "
                           "hidden content 1, custom data 1"));
  EXPECT_EQ(view()->SummaryLabel->textFormat(), Qt::PlainText);
  const QStringList list = rows();
  EXPECT_EQ(list.size(), 12) << list.join(u'\n').toStdString();
  EXPECT_TRUE(list.contains(QStringLiteral("comments (1)")));
  EXPECT_TRUE(list.contains(QStringLiteral("  Comments|Commenter C|word/comments.xml")));
  EXPECT_TRUE(list.contains(QStringLiteral(
      "  Tracked changes (1 insertions, 1 deletions, 0 moves, 0 format changes)|Reviewer R "
      "(2)|word/document.xml")))
      << list.join(u'\n').toStdString();

  // Each file keeps its findings; the newest comes first, in Japanese now.
  settings.LangNum = 0;
  check(QStringLiteral("second.docx"));
  EXPECT_EQ(view()->FindingsTree->topLevelItemCount(), 2);
  EXPECT_EQ(view()->FindingsTree->topLevelItem(0)->text(0), QStringLiteral("second.docx"));
  EXPECT_TRUE(rows().contains(QStringLiteral("コメント (1)")));
}

// A name from the file system is text from outside: what could reorder or
// hide the line is shown escaped.
TEST_F(FindingsWindowTest, ShowsNamesEscaped) {
  settings.LangNum = 1;
  check(QString::fromUtf16(u"invoice\u202Excod.docx"));
  EXPECT_TRUE(
      view()->SummaryLabel->text().startsWith(QStringLiteral("invoice\\u{202E}xcod.docx: 7 items")))
      << view()->SummaryLabel->text().toStdString();
}

TEST_F(FindingsWindowTest, SwitchedOffTheWindowShowsTheReportAlone) {
  settings.Inspect_Flg = false;
  check(QStringLiteral("offer.docx"));
  ASSERT_NE(checker->window(), nullptr);
  EXPECT_EQ(view(), nullptr);
}
// The clean copy is offered for the file chosen among the findings, else
// for the newest one.
TEST_F(FindingsWindowTest, TheCleanButtonOpensTheDialogForTheChosenFile) {
  cleaner.make = [](const CleanRequest&, DropRecorder&) { return CleanOutcome(); };
  check(QStringLiteral("offer.docx"));
  QPushButton* button = checker->window()->CleanButton;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("クリーンコピーを作成..."));
  check(QStringLiteral("second.docx"));
  const auto openedFor = [&] {
    QTest::mouseClick(button, Qt::LeftButton);
    QList<CleanDialog*> dialogs = checker->window()->findChildren<CleanDialog*>();
    EXPECT_EQ(dialogs.size(), 1);
    if (dialogs.isEmpty())
      return QString();
    const QString files = dialogs.first()->findChild<QLabel*>(QStringLiteral("FilesLabel"))->text();
    EXPECT_TRUE(dialogs.first()->isVisible());
    delete dialogs.first();
    return files;
  };
  EXPECT_EQ(openedFor(), QStringLiteral("対象: second.docx"));
  QTreeWidgetItem* older = view()->FindingsTree->topLevelItem(1);
  older->setExpanded(true);
  older->child(0)->setSelected(true);
  EXPECT_EQ(openedFor(), QStringLiteral("対象: offer.docx"));
}

TEST_F(FindingsWindowTest, WithoutACleanerNoCleanCopyIsOffered) {
  check(QStringLiteral("offer.docx"));
  EXPECT_EQ(checker->window()->CleanButton, nullptr);
  EXPECT_TRUE(
      checker->window()->findChildren<QPushButton*>(QStringLiteral("CleanButton")).isEmpty());
}
} // namespace
