/*
 * Checks text contrast against its background. It covers the Contrast helper's ratios and the
 * colour it makes readable, then every shown text of the main window's pages and of the property
 * window in each application theme. unreadableIn walks a window's widgets and compares, in the
 * Active group, the palette roles each kind of widget draws with. The fixture's store makes each
 * new window load the theme under test, and TearDown applies theme 0 again.
 */
#include "Contrast.h"
#include "AppTheme.h"
#include "DesktopFakes.h"
#include "ReportReaders.h"
#include "TFPrptyFrm.h"
#include "TFrmDrpMain.h"
#include "TempDir.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(Contrast, RatiosAndReadableColoursFollowTheWcagFormula) {
  // Black on white gives the largest ratio, 21, and #777777 on white comes to about 4.48.
  EXPECT_NEAR(Contrast::ratio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(Contrast::ratio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
  const struct {
    QColor text, background;
  } rows[] = {{QColor(48, 140, 198), QColor(239, 239, 239)},
              {QColor(64, 140, 224), QColor(45, 45, 48)},
              {QColor(255, 255, 220), QColor(220, 241, 205)},
              {QColor(0, 0, 128), QColor(30, 30, 30)},
              {QColor(0, 0, 128), QColor(236, 242, 248)}};
  // readable must reach kMinimum against the background, and it must leave a colour that already
  // reaches it unchanged.
  for (const auto& row : rows) {
    const QColor made = Contrast::readable(row.text, row.background);
    EXPECT_GE(Contrast::ratio(made, row.background), Contrast::kMinimum)
        << row.text.name().toStdString();
    if (Contrast::ratio(row.text, row.background) >= Contrast::kMinimum) {
      EXPECT_EQ(made, row.text) << "a readable colour is kept";
    }
  }
}

// Each text colour against the colour it is drawn on, as the widget's own
// palette gives them: "objectName text/background ratio" for each failure.
QStringList unreadableIn(QWidget* window, bool selections) {
  QStringList failures;
  const auto check = [&failures](const QWidget* w, QPalette::ColorRole text,
                                 QPalette::ColorRole background) {
    const QPalette& p = w->palette();
    const double r =
        Contrast::ratio(p.color(QPalette::Active, text), p.color(QPalette::Active, background));
    if (r < Contrast::kMinimum)
      failures << QStringLiteral("%1 %2/%3 %4")
                      .arg(w->objectName().isEmpty()
                               ? QString::fromUtf8(w->metaObject()->className())
                               : w->objectName(),
                           p.color(QPalette::Active, text).name(),
                           p.color(QPalette::Active, background).name())
                      .arg(r, 0, 'f', 2);
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Hidden and disabled widgets are skipped.
    if (!w->isVisibleTo(window) || !w->isEnabled())
      continue;
    if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
        qobject_cast<QGroupBox*>(w))
      check(w, QPalette::WindowText, QPalette::Window);
    if (qobject_cast<QPushButton*>(w))
      check(w, QPalette::ButtonText, QPalette::Button);
    // A tool button's text is measured against the Window colour, not Button.
    if (qobject_cast<QToolButton*>(w))
      check(w, QPalette::ButtonText, QPalette::Window);
    // A combo box is checked twice: its closed face and its text area.
    if (qobject_cast<QComboBox*>(w)) {
      check(w, QPalette::ButtonText, QPalette::Button);
      check(w, QPalette::Text, QPalette::Base);
    }
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
        qobject_cast<QAbstractItemView*>(w)) {
      check(w, QPalette::Text, QPalette::Base);
      // Selection colours are checked only when the caller asks, which happens for the
      // application's own themes.
      if (selections)
        check(w, QPalette::HighlightedText, QPalette::Highlight);
    }
  }
  return failures;
}

class ThemeContrastTest : public ::testing::Test, protected WindowFakes {
protected:
  void SetUp() override {
    ensureApplication();
    settings.IniFilePath = ini.file(QStringLiteral("tessaly.ini"));
    // Every settings load takes the theme under test, so each window built in the loop shows that
    // theme.
    store.onLoad = [this](TDropSettings& s) {
      const QString iniPath = s.IniFilePath;
      s.StyleNum = theme;
      s.IniFilePath = iniPath;
    };
  }
  // Theme 0 is applied again after the test, so later tests start from it.
  void TearDown() override { AppTheme::apply(0); }
  TempDir ini;
  int theme = 0;
};

TEST_F(ThemeContrastTest, EveryTextOfTheWindowsReadsOnItsBackgroundInEachTheme) {
  // theme is a fixture member, so onLoad reads the value this pass has set.
  for (theme = 0; theme < AppTheme::kCount; ++theme) {
    TFrmDrpMain w(services());
    w.show();
    // The platform's own palette is the desktop's to choose; ours are checked
    // with their selections too.
    const bool selections = theme != 0;
    for (int page = 0; page < w.pages()->count(); ++page) {
      w.pages()->setCurrentIndex(page);
      EXPECT_EQ(unreadableIn(&w, selections).join(u'\n').toStdString(), "")
          << "theme " << theme << " page " << page;
    }
    TFPrptyFrm property(settings, user, ReportReaders::standard());
    property.show();
    EXPECT_EQ(unreadableIn(&property, selections).join(u'\n').toStdString(), "")
        << "theme " << theme;
  }
}

} // namespace
