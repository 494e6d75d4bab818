#include "GuiUserPort.h"
#include "DesktopFakes.h"
#include "DrawnAsText.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

struct SeenBox {
  QString title;
  QString text;
  bool drawnAsText = false;
  QStringList buttons;
  QString defaultButton;
  QPoint centre;
};

class GuiUserPortTest : public ::testing::Test {
protected:
  void SetUp() override { ensureApplication(); }

  // Runs one call of the port while a timer notes its box and answers it.
  template <class Call> SeenBox withBox(std::function<void(QMessageBox*)> answer, Call&& call) {
    auto seen = std::make_shared<SeenBox>();
    QTimer::singleShot(0, [seen, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box)
        return;
      seen->title = box->windowTitle();
      seen->text = box->text();
      if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        seen->drawnAsText = drawnAsText(*label);
      seen->centre = box->frameGeometry().center();
      if (box->defaultButton())
        seen->defaultButton = box->defaultButton()->text();
      for (QAbstractButton* b : box->buttons()) {
        if (b->isVisibleTo(box))
          seen->buttons << b->text();
      }
      answer(box);
    });
    call();
    return *seen;
  }
  // Clicks the button of that caption, else dismisses the box.
  template <class Call> SeenBox withAnswer(const QString& press, Call&& call) {
    return withBox(
        [press](QMessageBox* box) {
          for (QAbstractButton* b : box->buttons()) {
            if (b->text() == press) {
              b->click();
              return;
            }
          }
          box->reject();
        },
        std::forward<Call>(call));
  }

  TDropSettings settings;
  GuiUserPort port{settings};
};

TEST_F(GuiUserPortTest, MessagesAreCentredBoxesCaptionedWithTheApplicationTitle) {
  const SeenBox seen =
      withAnswer(QStringLiteral("OK"), [this] { port.message(QStringLiteral("x")); });
  EXPECT_EQ(seen.title, QStringLiteral("Tessaly"));
  EXPECT_EQ(seen.text, QStringLiteral("x"));
  const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
  EXPECT_LE((seen.centre - screenCentre).manhattanLength(), 4);
}

TEST_F(GuiUserPortTest, NamesThatLookLikeMarkupAreShownAsText) {
  const QString name = QStringLiteral("<img src=x>");
  for (const auto& show : std::initializer_list<std::function<void()>>{
           [&] { port.message(name); }, [&] { port.errorMessage(name); },
           [&] { port.ask(name, true); }}) {
    const SeenBox seen = withAnswer(QString(), show);
    EXPECT_EQ(seen.text, name);
    EXPECT_TRUE(seen.drawnAsText);
  }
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

// Escape and the window's close button answer neither Yes nor No: the
// program stays as it is.
TEST_F(GuiUserPortTest, EscapeOrClosingTheExitQuestionIsNoAnswer) {
  struct Row {
    const char* name;
    std::function<void(QMessageBox*)> dismiss;
  };
  const Row rows[] = {
      {"escape",
       [](QMessageBox* box) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(box, &escape);
       }},
      {"close button", [](QMessageBox* box) { box->close(); }},
  };
  for (const Row& r : rows) {
    QuestionPort::Answer got = QuestionPort::Answer::No;
    const SeenBox seen = withBox(r.dismiss, [&] { got = port.askExit(QStringLiteral("exit?")); });
    EXPECT_EQ(got, QuestionPort::Answer::Other) << r.name;
    EXPECT_EQ(seen.buttons, QStringList({QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)")}))
        << r.name;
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
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tessaly"));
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

TEST_F(GuiUserPortTest, ProgressShowsTheLatestCountAfterAPauseAndTheLastOneAlways) {
  EXPECT_TRUE(port.progress(1, 100));
  QProgressDialog* dialog = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* d = qobject_cast<QProgressDialog*>(w))
      dialog = d;
  }
  ASSERT_NE(dialog, nullptr);
  for (int done = 2; done < 50; ++done)
    EXPECT_TRUE(port.progress(done, 100));
  QThread::msleep(80);
  EXPECT_TRUE(port.progress(60, 100));
  EXPECT_EQ(dialog->value(), 60);
  EXPECT_TRUE(port.progress(100, 100));
  EXPECT_EQ(dialog->value(), 100);
  EXPECT_TRUE(dialog->labelText().endsWith(QStringLiteral("(100 / 100)")))
      << dialog->labelText().toStdString();
  port.endProgress();
}

} // namespace
