/*
 * Checks what keyboard and screen-reader users rely on, across the main window's pages, its
 * history window and the property window. Every shown control of a kind that needs a name must
 * have one in the accessibility tree, both without and with the English translation. On each page,
 * Tab must reach every control exactly once before focus comes back to the tab bar. The helpers
 * walk the tree or the widget children and return offenders as text, so a failing expectation
 * prints them.
 */
#include "DesktopFakes.h"
#include "DropJournal.h"
#include "DrpActions.h"
#include "HistoryWindow.h"
#include "ReportReaders.h"
#include "TFPrptyFrm.h"
#include "TFrmDrpMain.h"
#include "TempDir.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Roles a user acts on or reads a value from. Every other role, such as a label, pane or window,
// may stay unnamed.
bool needsName(QAccessible::Role role) {
  switch (role) {
  case QAccessible::PushButton:
  case QAccessible::CheckBox:
  case QAccessible::RadioButton:
  case QAccessible::ComboBox:
  case QAccessible::List:
  case QAccessible::Tree:
  case QAccessible::Table:
  case QAccessible::EditableText:
  case QAccessible::Slider:
  case QAccessible::SpinBox:
  case QAccessible::PageTab:
    return true;
  default:
    return false;
  }
}

// The name a screen reader hears; a drop-down list's own name, not its value.
QString nameOf(QAccessibleInterface* node) {
  if (node->role() == QAccessible::ComboBox) {
    if (const auto* combo = qobject_cast<const QComboBox*>(node->object()))
      return combo->accessibleName();
  }
  return node->text(QAccessible::Name);
}

// Controls that are shown and have no name, as "role objectName".
void collectUnnamed(QAccessibleInterface* node, QStringList& unnamed) {
  // An invisible node ends the walk there, so hidden pages and everything under them are never
  // reported.
  if (!node || node->state().invisible)
    return;
  if (needsName(node->role()) && nameOf(node).trimmed().isEmpty()) {
    const QObject* object = node->object();
    // The role prints as its enum number. A node with no object leaves the second part empty.
    unnamed << QStringLiteral("%1 %2")
                   .arg(node->role())
                   .arg(object ? object->objectName() + u'/' +
                                     QString::fromUtf8(object->metaObject()->className())
                               : QString());
  }
  for (int i = 0; i < node->childCount(); ++i)
    collectUnnamed(node->child(i), unnamed);
}

QStringList unnamedIn(QWidget* window) {
  QStringList unnamed;
  collectUnnamed(QAccessible::queryAccessibleInterface(window), unnamed);
  return unnamed;
}

// What the user sees as one control: an editable drop-down's line edit is
// part of its drop-down.
QWidget* controlOf(QWidget* widget) {
  if (auto* combo = qobject_cast<QComboBox*>(widget ? widget->parentWidget() : nullptr))
    return combo;
  return widget;
}

// The controls of a page that Tab must reach: shown, enabled, taking Tab;
// of a group of radio buttons only the checked one (the arrows move within).
QWidgetList tabStopsOf(QWidget* page) {
  QWidgetList stops;
  // findChildren walks every descendant. A line edit inside a combo box is skipped because the
  // combo box itself is a stop, and unchecked radio buttons are left out.
  for (QWidget* w : page->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(page->window()) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
      continue;
    if (qobject_cast<QComboBox*>(w->parentWidget()))
      continue;
    if (const auto* radio = qobject_cast<QRadioButton*>(w); radio && !radio->isChecked())
      continue;
    stops << w;
  }
  return stops;
}

class AccessibleTreeTest : public ::testing::Test, protected WindowFakes {
protected:
  void SetUp() override {
    ensureApplication();
    settings.IniFilePath = ini.file(QStringLiteral("tessaly.ini"));
  }
  TempDir ini;
};

TEST_F(AccessibleTreeTest, EveryControlOfEveryWindowHasANameInBothLanguages) {
  QTranslator english;
  // Loading from resources fails unless the translation is built in, and that stops the test.
  ASSERT_TRUE(english.load(QStringLiteral(":/i18n/tessaly_en.qm")));
  for (const bool inEnglish : {false, true}) {
    if (inEnglish)
      QCoreApplication::installTranslator(&english);
    // A new journal on each pass, so the history window has one to show; its warnings are dropped.
    DropJournal journal(ini.file(QStringLiteral("journal.sqlite")), DropSource::Panel,
                        [](const JournalWarning&) {});
    DesktopServices withJournal = services();
    withJournal.journal = &journal;
    TFrmDrpMain w(withJournal);
    w.show();
    w.actions().ShowHistory->trigger();
    ASSERT_NE(w.history(), nullptr);
    // An empty joined string means no unnamed control. Otherwise the list itself is the failure
    // message.
    EXPECT_EQ(unnamedIn(w.history()).join(u'\n').toStdString(), "") << "english " << inEnglish;
    for (int page = 0; page < w.pages()->count(); ++page) {
      w.pages()->setCurrentIndex(page);
      EXPECT_EQ(unnamedIn(&w).join(u'\n').toStdString(), "")
          << "page " << page << " english " << inEnglish;
    }
    TFPrptyFrm property(settings, user, ReportReaders::standard());
    property.show();
    EXPECT_EQ(unnamedIn(&property).join(u'\n').toStdString(), "") << "english " << inEnglish;
  }
  QCoreApplication::removeTranslator(&english);
}

TEST_F(AccessibleTreeTest, TabVisitsEveryControlOfEachPageOnce) {
  TFrmDrpMain w(services());
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTabBar* bar = w.pages()->tabBar();
  for (int page = 0; page < w.pages()->count(); ++page) {
    w.pages()->setCurrentIndex(page);
    // Focus starts on the tab bar, and each Tab moves it on until it comes back to the bar. The
    // loop stops after 200 steps, so a cycle that never returns cannot hang the test.
    bar->setFocus(Qt::TabFocusReason);
    QWidgetList visited;
    for (int step = 0; step < 200; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      // Through controlOf, a combo box's line edit counts as the combo box, so reaching both is
      // not reported as a second visit.
      QWidget* now = controlOf(QApplication::focusWidget());
      if (now == bar)
        break;
      EXPECT_FALSE(visited.contains(now))
          << "page " << page << " twice: " << now->objectName().toStdString();
      visited << now;
    }
    // Every stop the page should have must be among those visited.
    for (QWidget* stop : tabStopsOf(w.pages()->currentWidget()))
      EXPECT_TRUE(visited.contains(stop))
          << "page " << page << " never reached: " << stop->objectName().toStdString() << " "
          << stop->metaObject()->className();
  }
}

} // namespace
