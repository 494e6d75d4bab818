#include "GuiUserPort.h"
#include "DesktopFakes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct SeenBox {
  QString title;
  QString text;
  QStringList buttons;
  QString defaultButton;
  QPoint centre;
};

class GuiUserPortTest : public ::testing::Test {
protected:
  void SetUp() override { ensureApplication(); }

  // Runs one call of the port while a timer answers its box.
  template <class Call> SeenBox withAnswer(const QString& press, Call&& call) {
    auto seen = std::make_shared<SeenBox>();
    QTimer::singleShot(0, [seen, press] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box)
        return;
      seen->title = box->windowTitle();
      seen->text = box->text();
      seen->centre = box->frameGeometry().center();
      if (box->defaultButton())
        seen->defaultButton = box->defaultButton()->text();
      QAbstractButton* chosen = nullptr;
      for (QAbstractButton* b : box->buttons()) {
        seen->buttons << b->text();
        if (b->text() == press)
          chosen = b;
      }
      if (chosen)
        chosen->click();
      else
        box->reject();
    });
    call();
    return *seen;
  }

  TDropSettings settings;
  GuiUserPort port{settings};
};

TEST_F(GuiUserPortTest, MessagesAreCentredBoxesCaptionedWithTheApplicationTitle) {
  const SeenBox seen =
      withAnswer(QStringLiteral("OK"), [this] { port.message(QStringLiteral("x")); });
  EXPECT_EQ(seen.title, QStringLiteral("Tandem Panel"));
  EXPECT_EQ(seen.text, QStringLiteral("x"));
  const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
  EXPECT_LE((seen.centre - screenCentre).manhattanLength(), 4);
}

TEST_F(GuiUserPortTest, CrLfInTheProgramsTextsShowsAsOneLineBreak) {
  const SeenBox seen = withAnswer(QStringLiteral("OK"), [this] {
    port.errorMessage(QStringLiteral("【Note】Some files cannot be copied.\r\nplease confirm"));
  });
  EXPECT_EQ(seen.text, QStringLiteral("【Note】Some files cannot be copied.\nplease confirm"));
}

TEST_F(GuiUserPortTest, QuestionsNameTheirButtonsInTheInterfaceLanguage) {
  bool answer = false;
  SeenBox seen = withAnswer(QStringLiteral("はい(&Y)"),
                            [&] { answer = port.ask(QStringLiteral("q"), false); });
  EXPECT_TRUE(answer);
  EXPECT_EQ(seen.buttons, QStringList({QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)")}));
  EXPECT_EQ(seen.defaultButton, QStringLiteral("いいえ(&N)"));

  settings.LangNum = 1;
  struct Row {
    const char* press;
    QuestionPort::Answer answer;
  };
  for (const Row& r : {Row{"&Yes", QuestionPort::Answer::Yes}, Row{"&No", QuestionPort::Answer::No},
                       Row{"", QuestionPort::Answer::Other}}) {
    QuestionPort::Answer got{};
    seen = withAnswer(QString::fromLatin1(r.press),
                      [&] { got = port.askExit(QStringLiteral("exit?")); });
    EXPECT_EQ(got, r.answer) << r.press;
    EXPECT_EQ(seen.defaultButton, QStringLiteral("&No"));
  }
}

TEST_F(GuiUserPortTest, ProgressStopsOnCancelAndGoesAtTheEnd) {
  EXPECT_TRUE(port.progress(1, 10));
  auto* dialog = QApplication::activeModalWidget()
                     ? qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())
                     : nullptr;
  if (!dialog) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<QProgressDialog*>(w))
        dialog = d;
    }
  }
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tandem Panel"));
  EXPECT_EQ(dialog->value(), 1);
  // The settings window stays usable during a copy: a new limit counts at once.
  dialog->show();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  dialog->cancel();
  EXPECT_FALSE(port.progress(2, 10));
  port.endProgress();
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<QProgressDialog*>(w), nullptr);
  EXPECT_TRUE(port.progress(1, 5)) << "a new long step starts afresh";
  port.endProgress();
}

} // namespace
