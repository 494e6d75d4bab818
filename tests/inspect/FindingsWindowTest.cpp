// The property window's second part: what else travels with each file.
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
#include <QTreeWidget>

namespace {

class FindingsWindowTest : public ::testing::Test {
protected:
  TempDir dir;
  TDropSettings settings;
  RecordingUserPort user;
  FakeReaders fake;
  std::optional<PropertyChecker> checker;

  void SetUp() override { settings.IniFilePath = dir.file(QStringLiteral("tessaly.ini")); }
  void TearDown() override {
    checker.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void check(const QString& name) {
    if (!checker)
      checker.emplace(settings, user, fake.readers());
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
} // namespace
