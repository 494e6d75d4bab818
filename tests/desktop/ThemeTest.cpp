/*
 * Tests how the theme number, language and message questions shape the settings window. The
 * fixture's load hook copies the whole `stored` record into each new window's settings. TearDown
 * reapplies theme 0 so the application-wide style and palette don't carry into later tests. Label
 * colours are compared with Contrast::readable of a designed colour against the palette's window
 * colour. Other tests cover the dark theme's contrast, English caption widths and wrapping, and
 * how GuiUserPort::question turns the message box's buttons and Escape into replies.
 */
#include "AppTheme.h"
#include "Contrast.h"
#include "DesktopFakes.h"
#include "GuiUserPort.h"
#include "LanguageLayout.h"
#include "TFrmDrpMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A missing widget yields an invalid QColor, so the comparison fails instead of dereferencing
// null.
QColor textColor(const QWidget& window, const char* name) {
  const auto* widget = window.findChild<QWidget*>(QLatin1String(name));
  return widget ? widget->palette().color(QPalette::WindowText) : QColor();
}

// A missing widget counts as not bold.
bool bold(const QWidget& window, const char* name) {
  const auto* widget = window.findChild<QWidget*>(QLatin1String(name));
  return widget && widget->font().bold();
}

class ThemeTest : public ::testing::Test, protected WindowFakes {
protected:
  void SetUp() override {
    ensureApplication();
    store.onLoad = [this](TDropSettings& s) { s = stored; };
  }
  void TearDown() override { AppTheme::apply(0); }
  // With its pages, which a window makes on first use.
  std::unique_ptr<TFrmDrpMain> start() {
    auto window = std::make_unique<TFrmDrpMain>(services());
    window->pages();
    return window;
  }

  TDropSettings stored;
};

TEST_F(ThemeTest, EachThemeSetsItsStyleAndColoursTheLabels) {
  const QColor navy(0, 0, 128);
  // Palette-based roles read the palette current after the theme is applied; Blue, Black and Navy
  // are fixed colours.
  enum Role { Own, Link, Caption, Text, Blue, Black, Navy };
  const struct {
    int theme;
    const char* style; // empty: the platform's own for theme 0, else the style stays as it was
    Role notes, legend, heading, label4;
  } rows[] = {
      {0, "", Blue, Black, Navy, Navy},
      {1, "fusion", Link, Link, Text, Text},
      {2, "fusion", Caption, Caption, Text, Text},
      {3, "fusion", Link, Link, Navy, Text},
      {4, "windows", Caption, Link, Text, Text},
      {0, "", Blue, Black, Navy, Navy}, // back from another theme
      {7, "", Blue, Black, Navy, Navy},
  };
  // These are captured before any theme runs, so both theme-0 rows, including the one after theme
  // 4, compare against the platform's original style and palette.
  const QString platformStyle = QApplication::style()->name().toLower();
  const QPalette platformPalette = QApplication::palette();
  for (const auto& row : rows) {
    stored.StyleNum = row.theme;
    // This is read before the window is built, because a theme with no style of its own, such as
    // 7, must leave it as it was.
    const QString before = QApplication::style()->name();
    auto w = start();
    const QPalette p = QApplication::palette();
    const auto designed = [&](Role role) {
      switch (role) {
      case Link:
        return p.color(QPalette::Link);
      case Caption:
        return p.color(QPalette::Highlight);
      case Text:
        return p.color(QPalette::WindowText);
      case Blue:
        return QColor(Qt::blue);
      case Black:
        return QColor(Qt::black);
      default:
        return navy;
      }
    };
    // The designed colour, made readable on the window where it is not.
    const auto expected = [&](Role role) {
      // A designed colour passes through unchanged where it is already readable on the window
      // colour.
      return Contrast::readable(designed(role), p.color(QPalette::Window));
    };
    const QString style = QApplication::style()->name().toLower();
    // `*row.style` is nonzero only for a non-empty style name.
    if (*row.style) {
      EXPECT_EQ(style, QString::fromUtf8(row.style)) << row.theme;
    } else if (row.theme == 0) {
      EXPECT_EQ(style, platformStyle);
      for (const QPalette::ColorRole role :
           {QPalette::Window, QPalette::WindowText, QPalette::Link})
        EXPECT_EQ(p.color(role), platformPalette.color(role)) << role;
    } else {
      EXPECT_EQ(style, before.toLower()) << "no style set for " << row.theme;
    }
    EXPECT_EQ(textColor(*w, "Label16"), expected(row.notes)) << row.theme;
    EXPECT_EQ(textColor(*w, "Label20"), expected(row.notes)) << row.theme;
    EXPECT_EQ(textColor(*w, "Label10"), expected(row.legend)) << row.theme;
    EXPECT_EQ(textColor(*w, "Label9"), expected(row.heading)) << row.theme;
    EXPECT_EQ(textColor(*w, "Label4"), expected(row.label4)) << row.theme;
    // The note labels stay bold under every theme.
    EXPECT_TRUE(bold(*w, "Label16") && bold(*w, "Label20")) << row.theme;
  }
}

// Theme 2 must give a dark window, lightness under 80, with every label differing from it by more
// than 90 in lightness. The colour group keeps a gray background.
TEST_F(ThemeTest, DarkThemeKeepsEveryTextReadable) {
  stored.StyleNum = 2;
  auto w = start();
  const QColor window = QApplication::palette().color(QPalette::Window);
  EXPECT_LT(window.lightness(), 80);
  for (const char* name : {"Label9", "Label16", "Label20", "Label10", "Label4"}) {
    EXPECT_GT(std::abs(textColor(*w, name).lightness() - window.lightness()), 90) << name;
  }
  const auto* group = w->findChild<QWidget*>(QStringLiteral("JvFullColorGroup1"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->palette().color(QPalette::Window), QColor(Qt::gray));
}

// With LangNum 1 and a 400-wide window, the longer captions are capped at 360 and the shorter at
// 200. LangNum 2 leaves them uncapped.
TEST_F(ThemeTest, EnglishGivesTheLongCaptionsTheirShareOfTheWindow) {
  stored.LangNum = 1;
  stored.Width = 400;
  auto w = start();
  const struct {
    const char* name;
    int width;
  } rows[] = {{"JvCheckBox2", 200},
              {"JvCheckBox3", 360},
              {"JvCheckBox4", 360},
              {"JvCheckBox7", 360},
              {"JvCheckBox8", 200}};
  for (const auto& row : rows) {
    const auto* box = w->findChild<QCheckBox*>(QLatin1String(row.name));
    ASSERT_NE(box, nullptr) << row.name;
    EXPECT_EQ(box->maximumWidth(), row.width) << row.name;
  }
  stored.LangNum = 2; // English messages, Japanese layout
  auto other = start();
  EXPECT_EQ(other->findChild<QCheckBox*>(QStringLiteral("JvCheckBox3"))->maximumWidth(),
            QWIDGETSIZE_MAX);
}

// At 130 pixels the caption wraps into more than two lines. Joining them with spaces gives back
// the text with its original newline turned into a space, and each line must be narrower than 130.
TEST(LanguageLayout, CaptionsWrapAtSpacesToFitTheirWidth) {
  ensureApplication();
  QCheckBox box(QStringLiteral("Overwrite a file\nof the same name after processing"));
  LanguageLayout::fitCheckBox(box, 130);
  const QStringList lines = box.text().split(u'\n');
  EXPECT_GT(lines.size(), 2);
  EXPECT_EQ(lines.join(u' '), QStringLiteral("Overwrite a file of the same name after processing"));
  for (const QString& line : lines)
    EXPECT_LT(box.fontMetrics().horizontalAdvance(line), 130) << line.toStdString();
  EXPECT_EQ(box.maximumWidth(), 130);
  // With a width of 10, a word too wide for any line is not split but stands on its own line.
  EXPECT_EQ(
      LanguageLayout::wrapped(QStringLiteral("Averyveryverylongword x"), box.fontMetrics(), 10),
      QStringLiteral("Averyveryverylongword\nx"))
      << "a word wider than the line stands alone";
}

TEST(GuiQuestion, EscapeDismissesAndButtonsAnswer) {
  ensureApplication();
  TDropSettings settings;
  GuiUserPort port(settings);
  const auto answer = [&port](const std::function<void(QMessageBox&)>& act) {
    // The zero timer fires once question() is running its modal box, then acts on whatever modal
    // widget is active.
    QTimer::singleShot(0, [act] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        act(*box);
    });
    return port.question(QStringLiteral("?"), false);
  };
  QStringList shown;
  // Visible button captions are collected before Escape, and exactly two are expected.
  EXPECT_EQ(answer([&shown](QMessageBox& box) {
              for (QAbstractButton* b : box.buttons()) {
                if (b->isVisible())
                  shown << b->text();
              }
              QTest::keyClick(&box, Qt::Key_Escape);
            }),
            UserPort::Reply::Dismissed);
  EXPECT_EQ(shown.size(), 2) << "Yes and No only";
  // Closing the box counts as a dismissal, like Escape.
  EXPECT_EQ(answer([](QMessageBox& box) { box.close(); }), UserPort::Reply::Dismissed);
  EXPECT_EQ(answer([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }),
            UserPort::Reply::Yes);
  // Return activates the default button, which must be No.
  EXPECT_EQ(answer([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }),
            UserPort::Reply::No)
      << "No is the default";
}

} // namespace
