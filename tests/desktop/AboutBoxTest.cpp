/*
 * Checks the about box: its fixed look in both interface languages, the credit naming pdfinfo when
 * it is on PATH and the library otherwise, the link labels and the mail link, and the button that
 * switches the configuration. The fixture builds each box through box() on settings it controls.
 * It uses a fresh ConfigSwitch over folders inside a temporary folder, plus restart steps that do
 * nothing. Each URL the box asks to open is recorded rather than opened. NoPdfInfoOnPath empties
 * PATH for its lifetime.
 */
#include "AboutLinkLabel.h"
#include "AboutTexts.h"
#include "ConfigSwitch.h"
#include "DesktopFakes.h"
#include "RestartSteps.h"
#include "ScopedEnvironment.h"
#include "SettingsFolder.h"
#include "TAboutBox.h"
#include "TempDir.h"
#include "pdf/PdfReaderCredit.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace {

// hideAndSave answers true and restart does nothing, so a configuration switch in a test never
// restarts the test process.
class NoSteps : public RestartSteps {
public:
  bool hideAndSave() override { return true; }
  void restart() override {}
};

// PATH without pdfinfo for as long as it lives.
class NoPdfInfoOnPath {
public:
  // empty_ is built before this body runs, so its path is ready when PATH is pointed at it. The
  // destructor body restores PATH before the members, and so the folder, go away.
  NoPdfInfoOnPath()
      : saved_(qgetenv("PATH")) {
    qputenv("PATH", empty_.path().toUtf8());
  }
  ~NoPdfInfoOnPath() { qputenv("PATH", saved_); }

private:
  QByteArray saved_;
  TempDir empty_;
};

class AboutBoxTest : public ::testing::Test {
protected:
  // The per-user and common folders both lie inside the temporary folder, so no test reaches the
  // real settings folders.
  void SetUp() override {
    ensureApplication();
    folders.perUser = dir.file(QStringLiteral("Orvanti/Brisken(x64)"));
    folders.common = dir.file(QStringLiteral("common"));
  }
  // Each call replaces configSwitch with a new one over the fixture's current settings and
  // folders. The opener appends the URL to opened and answers true, so no link leaves the test.
  std::unique_ptr<TAboutBox> box() {
    configSwitch = std::make_unique<ConfigSwitch>(s, user, folders, steps);
    return std::make_unique<TAboutBox>(nullptr, s, *configSwitch, [this](const QUrl& url) {
      opened << url;
      return true;
    });
  }

  TempDir dir;
  TDropSettings s;
  RecordingUserPort user;
  NoSteps steps;
  ConfigSwitch::Folders folders;
  std::unique_ptr<ConfigSwitch> configSwitch;
  QList<QUrl> opened;
};

TEST_F(AboutBoxTest, ShowsProductVersionAndSystemInAFixedBoxOnTop) {
  const QString version = QStringLiteral(TESSALY_PROJECT_VERSION);
  // The title, product name and button text stay Japanese in both languages; only the version
  // prefix changes.
  for (int lang : {0, 1}) {
    s.LangNum = lang;
    auto b = box();
    EXPECT_EQ(b->windowTitle(), QStringLiteral("製品バージョン"));
    EXPECT_EQ(b->Label1->text(), QStringLiteral("Tessaly"));
    const QString prefix = lang == 0 ? QStringLiteral("バージョン: ") : QStringLiteral("Version: ");
    EXPECT_TRUE(b->Label2->text().startsWith(prefix + version + u'.'))
        << b->Label2->text().toStdString();
    // Three dots in all, so the project version holds two and one more part follows it. For
    // example, version 1.2.3 gives 1.2.3.N.
    EXPECT_EQ(b->Label2->text().count(u'.'), 3);
    EXPECT_EQ(b->Button1->text(), QStringLiteral("個別設定にする")) << "Japanese in English too";
    EXPECT_TRUE(b->OKButton->isDefault());
    // Equal minimum and maximum sizes mean the box cannot be resized; it is at least 294 by 272.
    EXPECT_EQ(b->minimumSize(), b->maximumSize()) << "fixed size";
    EXPECT_GE(b->width(), 294);
    EXPECT_GE(b->height(), 272);
    EXPECT_TRUE(b->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The system text is exactly two lines, and the second begins with "Build ".
    const QStringList system = b->stxWindowsVersion->text().split(u'\n');
    ASSERT_EQ(system.size(), 2);
    EXPECT_FALSE(system.at(0).isEmpty());
    EXPECT_TRUE(system.at(1).startsWith(QStringLiteral("Build ")));
  }
}

TEST_F(AboutBoxTest, CreditNamesThePdfReaderInUseWithItsVersion) {
  // The real pdfinfo of poppler-utils is on PATH.
  auto b = box();
  const QString withProgram = b->Memo1->toPlainText();
  EXPECT_TRUE(withProgram.startsWith(
      QStringLiteral("PDFのプロパティ表示に\n以下のプログラムを利用しています\n-\n")))
      << withProgram.toStdString();
  // The version comes from the pdfinfo that was found, written as digits, a dot, digits.
  EXPECT_TRUE(withProgram.contains(QRegularExpression(QStringLiteral("pdfinfo \\d+\\.\\d+"))));
  EXPECT_TRUE(withProgram.contains(QStringLiteral("The Poppler Developers")));

  // From here on there is no pdfinfo on PATH until the test ends. The settings turn to English,
  // with the program folder set to the temporary folder.
  NoPdfInfoOnPath noProgram;
  s.LangNum = 1;
  s.ExeDirPath = dir.path() + u'/';
  b = box();
  const QString withLibrary = b->Memo1->toPlainText();
  EXPECT_TRUE(withLibrary.startsWith(
      QStringLiteral("The following libraries are used\nto display PDF properties.\n-\n")))
      << withLibrary.toStdString();
  EXPECT_TRUE(withLibrary.contains(QRegularExpression(QStringLiteral("Poppler \\d+\\.\\d+"))));
  EXPECT_TRUE(withLibrary.contains(QStringLiteral("GNU General Public License")));
}

TEST_F(AboutBoxTest, CreditCarriesTheRightsLinesOfPdfInfo) {
  const QString versionText = QStringLiteral(
      "pdfinfo version 22.12.0\nCopyright 2005-2022 The Poppler Developers - "
      "http://poppler.freedesktop.org\nCopyright 1996-2011, 2022 Glyph & Cog, LLC\n");
  PdfReaderCredit reader;
  reader.reader = PdfReaderCredit::Reader::PdfInfo;
  reader.program = QStringLiteral("/usr/bin/pdfinfo");
  reader.version = pdfInfoVersion(versionText);
  reader.notice = pdfInfoNotice(versionText);
  EXPECT_EQ(reader.notice.size(), 2);
  const QString english = AboutTexts::credit(1, reader);
  EXPECT_TRUE(english.startsWith(QStringLiteral(
      "The following program is used\r\n to display PDF properties\r\n-\r\npdfinfo 22.12.0\r\n")))
      << english.toStdString();
  EXPECT_TRUE(english.endsWith(QStringLiteral("\r\n Copyright 1996-2011, 2022 Glyph & Cog, LLC")));
}

TEST_F(AboutBoxTest, LinksWithoutAnAddressAreText) {
  // This build sets no maker addresses.
  auto b = box();
  // With no address, the second label is plain text with no tooltip and the URL label is hidden. A
  // click opens nothing.
  EXPECT_FALSE(b->Label4->linked());
  EXPECT_TRUE(b->Label3->isHidden());
  EXPECT_TRUE(b->Label4->toolTip().isEmpty());
  QTest::mouseClick(b->Label4, Qt::LeftButton);
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AboutBoxTest, MailLinkCarriesSubjectAndBody) {
  // The address becomes the mailto path and the subject and body go into the query. The encoded
  // form may contain no raw space.
  const QUrl url = TAboutBox::mailUrl(QStringLiteral("info@example.com"));
  EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(url.path(), QStringLiteral("info@example.com"));
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("subject")), QStringLiteral("問合せ(Tessaly)"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("body")),
            QStringLiteral("プログラムの不具合、要望など"));
  EXPECT_FALSE(url.toEncoded().contains(' ')) << url.toEncoded().toStdString();
}

TEST_F(AboutBoxTest, LinkLabelsTurnColourUnderThePointerAndReportClicks) {
  const QColor hover = Qt::blue;
  // The fourth argument sets whether the label is a link. Only the linked one takes the hover
  // colour on enter and gives it back on leave, while the plain one keeps black.
  AboutLinkLabel link(QStringLiteral("Label3"), QStringLiteral("URL: x"), {Qt::white, hover}, true,
                      nullptr);
  AboutLinkLabel text(QStringLiteral("Label4"), QStringLiteral("Orvanti"), {Qt::black, hover},
                      false, nullptr);
  const auto color = [](const QLabel& l) { return l.palette().color(QPalette::WindowText); };
  EXPECT_EQ(color(link), QColor(Qt::white));
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(&link, &enter);
  QApplication::sendEvent(&text, &enter);
  EXPECT_EQ(color(link), hover);
  EXPECT_EQ(color(text), QColor(Qt::black));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&link, &leave);
  EXPECT_EQ(color(link), QColor(Qt::white));

  QSignalSpy clicked(&link, &AboutLinkLabel::clicked);
  QSignalSpy doubleClicked(&link, &AboutLinkLabel::doubleClicked);
  QTest::mouseClick(&link, Qt::LeftButton);
  QTest::mouseDClick(&link, Qt::LeftButton);
  // A double click also delivers single clicks, so only the double click is counted exactly.
  EXPECT_GE(clicked.count(), 1);
  EXPECT_EQ(doubleClicked.count(), 1);
}

TEST_F(AboutBoxTest, ButtonSwitchesTheConfigurationAndShowsWhatItOffersNext) {
  // HOME and XDG_DATA_HOME point into the temporary folder, so anything moved to the trash stays
  // there.
  ScopedEnvironment env; // the trash of this test's own home
  env.set("HOME", dir.path());
  env.set("XDG_DATA_HOME", dir.file(QStringLiteral("data")));
  // Each settings file exists in both the per-user folder and the initial Config folder, with
  // different contents.
  for (const QString& name : SettingsFolder::fileNames()) {
    dir.write(QStringLiteral("Orvanti/Brisken(x64)/") + name, "own");
    dir.write(QStringLiteral("app/Config/") + name, "initial");
  }
  folders.programFolder = dir.file(QStringLiteral("app/"));
  folders.initial = dir.file(QStringLiteral("app/Config"));
  auto b = box();
  EXPECT_EQ(b->Button1->text(), QStringLiteral("共通設定にする"));
  b->Button1->click(); // no common folder: the initial settings take over, unasked
  EXPECT_EQ(b->Button1->text(), QStringLiteral("個別設定にする"));
  // After the switch, the settings path is the initial folder itself, and the button text offers
  // the way back.
  EXPECT_EQ(s.MyAppDataPath, folders.initial);
}

} // namespace
