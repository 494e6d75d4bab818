// The clean-copy dialog: what it offers, what it asks for, and how it runs.
#include "CleanDialog.h"
#include "CleanChoices.h"
#include "CleanHandOver.h"
#include "CleanResultText.h"
#include "InspectionPackages.h"
#include "RecordingDropRecorder.h"
#include "RecordingUserPort.h"
#include "TDropSettings.h"
#include "TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <atomic>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString fixture(const char* folder, const char* name) {
  return QStringLiteral(TESSALY_TEST_DATA "/") + QLatin1String(folder) + u'/' + QLatin1String(name);
}

// The asked options in the order of askedChoices(), then force.
QList<bool> flags(const CleanOptions& o) {
  return {o.removeHidden, o.removeNotes, o.removeAttachments,
          o.removeMacros, o.removeLinks, o.force};
}

CleanOutcome madeCopy(const QString& original) {
  CleanOutcome outcome;
  outcome.original = original;
  outcome.copy = original.chopped(5) + QStringLiteral("_clean.docx");
  outcome.removed = {{FindingCategory::Comment,
                      {u"コメント"_s, u"Comments"_s},
                      u"Reviewer"_s,
                      u"word/comments.xml"_s,
                      {},
                      1},
                     {FindingCategory::Property,
                      {u"作成者"_s, u"Author"_s},
                      u"Hanako"_s,
                      u"docProps/core.xml"_s,
                      {},
                      1}};
  return outcome;
}

// The English interface, as the program loads it.
void installEnglish() {
  static QTranslator english;
  if (english.isEmpty()) {
    ASSERT_TRUE(english.load(u":/i18n/tessaly_en.qm"_s));
    QCoreApplication::installTranslator(&english);
  }
}

class CleanDialogTest : public testing::Test {
protected:
  TempDir dir;

  void SetUp() override { installEnglish(); }
  QList<CleanRequest> asked;

  RecordingDropRecorder journal;

  // A maker that notes each request and reports a made copy.
  CleanDialog::Setup setup(CleanMaker::Make make = {}) {
    if (!make)
      make = [this](const CleanRequest& request, DropRecorder& recorder) {
        asked << request;
        const CleanOutcome outcome = madeCopy(request.path);
        recorder.copied(request.path, outcome.copy);
        return outcome;
      };
    return {1, u"_clean"_s, {make, &journal}};
  }
};

TEST_F(CleanDialogTest, WhatAlwaysGoesIsShownCheckedAndFixed) {
  CleanDialog dialog({fixture("inspect", "carrying.docx")}, setup());
  ASSERT_EQ(dialog.AlwaysBoxes.size(), alwaysRemovedCategories().size());
  for (QCheckBox* box : dialog.AlwaysBoxes) {
    EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    EXPECT_FALSE(box->isEnabled()) << box->text().toStdString();
  }
  EXPECT_EQ(dialog.AlwaysBoxes.first()->text(), u"properties"_s);
  // The document holds hidden text and nothing else that changes its content.
  QList<bool> offered;
  for (QCheckBox* box : dialog.AskedBoxes) {
    offered << box->isEnabled();
    EXPECT_FALSE(box->isChecked());
  }
  EXPECT_EQ(offered, (QList<bool>{true, false, false, false, false}));
  EXPECT_FALSE(dialog.ForceBox->isVisibleTo(&dialog)) << "no signature, no question";
  EXPECT_EQ(flags(dialog.requests().first().options), QList<bool>(6, false));
}

// Each box asks for its own option and nothing else; a box for what the
// files do not hold asks for nothing even if it were ticked.
TEST_F(CleanDialogTest, EachAskedBoxMapsToItsOption) {
  dir.write(u"links.xlsx"_s, InspectionPackages::workbook());
  const QStringList files{fixture("inspect", "carrying.pptx"), fixture("pdf", "features.pdf"),
                          dir.file(u"links.xlsx"_s)};
  CleanDialog dialog(files, setup());
  ASSERT_TRUE(dialog.ForceBox->isVisibleTo(&dialog)) << "features.pdf is signed";
  QList<QCheckBox*> boxes = dialog.AskedBoxes;
  boxes << dialog.ForceBox;
  for (int i = 0; i < boxes.size(); ++i) {
    ASSERT_TRUE(boxes.at(i)->isEnabled()) << i;
    for (QCheckBox* box : boxes)
      box->setChecked(box == boxes.at(i));
    QList<bool> expected(6, false);
    expected[i] = true;
    const QList<CleanRequest> requests = dialog.requests();
    ASSERT_EQ(requests.size(), 3);
    for (int f = 0; f < files.size(); ++f) {
      EXPECT_EQ(requests.at(f).path, files.at(f));
      EXPECT_EQ(requests.at(f).suffix, u"_clean"_s);
      EXPECT_EQ(flags(requests.at(f).options), expected) << boxes.at(i)->text().toStdString();
    }
  }

  CleanDialog plain({fixture("inspect", "plain.docx")}, setup());
  for (QCheckBox* box : plain.AskedBoxes) {
    EXPECT_FALSE(box->isEnabled());
    box->setChecked(true);
  }
  EXPECT_EQ(flags(plain.requests().first().options), QList<bool>(6, false));
}

TEST(CleanResultText, TellsNothingElseRemainsOnlyWhenProven) {
  installEnglish();
  CleanOutcome kept = madeCopy(u"/d/offer.docx"_s);
  kept.kept = {{FindingCategory::Hidden,
                {u"非表示の文字"_s, u"Hidden text"_s},
                u"secret\n"_s,
                u"word/document.xml"_s,
                {},
                1}};
  CleanOutcome refused;
  refused.original = u"/d/signed.pdf"_s;
  refused.error = {u"署名"_s, u"the PDF is signed"_s};
  CleanOutcome unproven = madeCopy(u"/d/odd.docx"_s);
  unproven.error = {u"残った"_s, u"a comment remained"_s};
  const struct {
    const char* name;
    CleanOutcome outcome;
    QString text;
  } rows[] = {
      {"proven, with what was kept", kept,
       u"offer.docx\n"
       "  Copy: offer_clean.docx\n"
       "  Removed: 2 items: properties 1, comments 1\n"
       "  Kept: 1 items: hidden content 1\n"
       "    Hidden text: secret\\n (word/document.xml)\n"
       "  Nothing else remains."_s},
      {"refused", refused, u"signed.pdf\n  No copy was made: the PDF is signed"_s},
      {"not proven", unproven,
       u"odd.docx\n  Copy: odd_clean.docx\n  Removed: 2 items: properties 1, comments 1\n"
       "  Not proven clean: a comment remained"_s},
  };
  for (const auto& row : rows)
    EXPECT_EQ(CleanResultText::of(row.outcome, 1).toStdString(), row.text.toStdString())
        << row.name;
}

// The copy is made on another thread while the window goes on answering;
// a window closed meanwhile leaves the copy to finish alone.
TEST_F(CleanDialogTest, RunsOffTheGuiThreadAndSurvivesBeingClosed) {
  std::atomic<bool> release = false;
  std::atomic<bool> returned = false;
  std::atomic<QThread*> ranOn = nullptr;
  const auto runner = [&](const CleanRequest& request, DropRecorder&) {
    ranOn = QThread::currentThread();
    // Bounded: a copy made on the GUI thread fails the test instead of hanging it.
    for (int i = 0; !release && i < 600; ++i)
      QThread::msleep(5);
    returned = true;
    return madeCopy(request.path);
  };
  auto* dialog = new CleanDialog({fixture("inspect", "carrying.docx")}, setup(runner));
  dialog->show();
  QTest::mouseClick(dialog->MakeButton, Qt::LeftButton);
  EXPECT_TRUE(dialog->running());
  EXPECT_TRUE(dialog->Progress->isVisible());
  EXPECT_FALSE(dialog->MakeButton->isEnabled());
  bool ticked = false;
  QTimer::singleShot(10, [&ticked] { ticked = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticked && ranOn != nullptr; }, 5000))
      << "the event loop runs while the copy is made";
  EXPECT_NE(ranOn.load(), QThread::currentThread());

  delete dialog;
  release = true;
  EXPECT_TRUE(QTest::qWaitFor([&] { return returned.load(); }, 5000));
  QTest::qWait(100); // the outcome arrives for a window that is gone
}

TEST_F(CleanDialogTest, ShowsEachOutcomeWhenTheRunEnds) {
  auto dialog =
      std::make_unique<CleanDialog>(QStringList{fixture("inspect", "carrying.docx")}, setup());
  dialog->AskedBoxes.first()->setChecked(true);
  dialog->show();
  QTest::mouseClick(dialog->MakeButton, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->running(); }, 5000));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked.first().options.removeHidden);
  EXPECT_FALSE(dialog->Progress->isVisible());
  EXPECT_FALSE(dialog->MakeButton->isEnabled()) << "the copy is made once";
  EXPECT_TRUE(dialog->Results->isVisible());
  EXPECT_TRUE(dialog->Results->toPlainText().contains(u"Copy: carrying_clean.docx"_s))
      << dialog->Results->toPlainText().toStdString();
  EXPECT_TRUE(dialog->Results->toPlainText().endsWith(u"Nothing else remains."_s));
}

// The journal is the GUI thread's, as for every drop: each copy reaches it
// there as a drop of its own, also when the window is gone by then.
TEST_F(CleanDialogTest, EachCopyReachesTheJournalAsADropOfItsOwn) {
  const QString pdf = fixture("pdf", "plain.pdf");
  std::atomic<bool> release = false;
  QList<QThread*> journalThreads;
  struct ThreadNoting : RecordingDropRecorder {
    QList<QThread*>* threads;
    void copied(const QString& source, const QString& copy) override {
      *threads << QThread::currentThread();
      RecordingDropRecorder::copied(source, copy);
    }
  } noting;
  noting.threads = &journalThreads;
  CleanDialog::Setup slow = setup([&](const CleanRequest& request, DropRecorder& recorder) {
    for (int i = 0; !release && i < 600; ++i)
      QThread::msleep(5);
    if (request.path == pdf) {
      CleanOutcome refused;
      refused.original = pdf;
      refused.error = {u"x"_s, u"refused"_s};
      return refused;
    }
    recorder.copied(request.path, request.path + u".copy"_s);
    return madeCopy(request.path);
  });
  slow.maker.journal = &noting;
  auto* dialog = new CleanDialog(
      {fixture("inspect", "carrying.docx"), pdf, fixture("inspect", "plain.docx")}, slow);
  QTest::mouseClick(dialog->MakeButton, Qt::LeftButton);
  delete dialog;
  release = true;
  EXPECT_TRUE(QTest::qWaitFor([&] { return noting.events.size() == 6; }, 5000));
  const QString data = QStringLiteral(TESSALY_TEST_DATA "/inspect/");
  EXPECT_EQ(
      noting.events,
      (QStringList{u"start 8 1"_s,
                   u"copy "_s + data + u"carrying.docx → "_s + data + u"carrying.docx.copy"_s,
                   u"end"_s, u"start 8 1"_s,
                   u"copy "_s + data + u"plain.docx → "_s + data + u"plain.docx.copy"_s, u"end"_s}))
      << "a refused copy is no drop";
  EXPECT_EQ(journalThreads, (QList<QThread*>(2, QThread::currentThread())));
}

// Keyboard and screen reader: every control can be named and reached.
TEST_F(CleanDialogTest, EveryControlHasANameAndTakesTheKeyboard) {
  CleanDialog dialog({fixture("inspect", "carrying.pptx"), fixture("pdf", "features.pdf")},
                     setup());
  dialog.show();
  QList<QWidget*> controls;
  for (QCheckBox* box : dialog.AskedBoxes)
    controls << box;
  controls << dialog.ForceBox << dialog.MakeButton << dialog.CloseButton;
  for (QWidget* control : controls) {
    if (!control->isEnabled())
      continue;
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << control->objectName().toStdString();
  }
  EXPECT_FALSE(dialog.Results->accessibleName().isEmpty());
  EXPECT_FALSE(dialog.Progress->accessibleName().isEmpty());
}

// A file manager's action hands the selected names over as bytes: the dialog
// opens for those that have a faithful text form, a message names the others.
TEST_F(CleanDialogTest, AHandOverOpensTheDialogForThePathsItCanName) {
  TDropSettings settings;
  settings.LangNum = 1;
  RecordingUserPort user;
  const QByteArray odd = dir.path().toUtf8() + "/odd\xff.docx";
  const int fd = ::open(odd.constData(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const QString dash = dir.write(u"-n 秘.docx"_s);
  CleanHandOver(settings, user, setup().maker).run({odd, dash.toUtf8()});

  ASSERT_EQ(user.errors.size(), 1);
  EXPECT_TRUE(user.errors.first().endsWith(u"/odd%FF.docx"_s)) << user.errors.first().toStdString();
  QList<CleanDialog*> opened;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<CleanDialog*>(window))
      opened << dialog;
  }
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened.first()->isVisible());
  EXPECT_EQ(opened.first()->findChild<QLabel*>(u"FilesLabel"_s)->text(), u"Files: -n 秘.docx"_s);
  EXPECT_TRUE(opened.first()->testAttribute(Qt::WA_DeleteOnClose));
  delete opened.first();
}
// The real copy, proof and publish behind the dialog, with a writer of the
// test's own that leaves a bare document: the copy of a real document is
// named, proven and kept; a signed PDF is refused with the reason.
WriterOutcome writeBareDocument(const QString&, const QString& target, const CleanOptions&) {
  QFile file(target);
  if (!file.open(QIODevice::WriteOnly) || file.write(InspectionPackages::bare()) < 0)
    return {{u"書けない"_s, u"cannot write"_s}, {}};
  return {};
}

TEST_F(CleanDialogTest, TheRealCopyIsShownProvenAndASignedPdfRefused) {
  const QString docx = dir.file(u"offer.docx"_s);
  const QString pdf = dir.file(u"signed.pdf"_s);
  ASSERT_TRUE(QFile::copy(fixture("inspect", "carrying.docx"), docx));
  ASSERT_TRUE(QFile::copy(fixture("pdf", "features.pdf"), pdf));
  QFile original(docx);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray before = original.readAll();
  CleanDialog dialog({docx, pdf}, setup([](const CleanRequest& request, DropRecorder& recorder) {
                       return makeCleanCopyWith(request, writeBareDocument, recorder);
                     }));
  dialog.show();
  ASSERT_TRUE(dialog.ForceBox->isVisible());
  QTest::mouseClick(dialog.MakeButton, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.running(); }, 20000));

  const QStringList lines = dialog.Results->toPlainText().split(u'\n');
  ASSERT_GE(lines.size(), 4) << dialog.Results->toPlainText().toStdString();
  EXPECT_EQ(lines.at(0), u"offer.docx"_s);
  EXPECT_EQ(lines.at(1), u"  Copy: offer_clean.docx"_s);
  EXPECT_TRUE(lines.at(2).startsWith(u"  Removed: "_s)) << lines.at(2).toStdString();
  EXPECT_TRUE(lines.contains(u"  Nothing else remains."_s));
  EXPECT_EQ(lines.mid(lines.indexOf(u"signed.pdf"_s)),
            (QStringList{u"signed.pdf"_s,
                         u"  No copy was made: the file is signed: a clean copy would break its "
                         "signature"_s}));
  EXPECT_EQ(journal.events.size(), 3) << "start, the docx's copy, end";
  EXPECT_EQ(dir.entries(), (QStringList{u"offer.docx"_s, u"offer_clean.docx"_s, u"signed.pdf"_s}));
  original.seek(0);
  EXPECT_EQ(original.readAll(), before);
}
} // namespace
