#pragma once

#include "ColorSquares.h"
#include "DesktopFakes.h"
#include "DropPanelControl.h"
#include "FooterTab.h"
#include "HeaderTab.h"
#include "ListFiles.h"
#include "PropertyTab.h"
#include "RecordingUserPort.h"
#include "TDropSettings.h"
#include "TFDropFrm.h"
#include "TabContext.h"
#include "TabDialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QTest>

#include <deque>
#include <memory>

// Dialog answers from queues; an empty queue cancels.
class QueuedDialogs : public TabDialogs {
public:
  std::deque<int> colors;
  std::deque<QFont> fonts;
  QList<int> colorStarts;
  QList<QFont> fontStarts;

  std::optional<int> chooseColor(int value) override {
    colorStarts << value;
    return takeFront(colors);
  }
  std::optional<QFont> chooseFont(const QFont& font) override {
    fontStarts << font;
    return takeFront(fonts);
  }
};

// The three pages of the settings window over one settings record, with a
// drop panel that can be opened, a recording user and queued dialogs.
// The clock stands at 2023-12-15 14:05:09.
class TabBench {
public:
  explicit TabBench(const TDropSettings& start = defaults())
      : settings(start) {
    ensureApplication();
    header = std::make_unique<HeaderTab>(context);
    footer = std::make_unique<FooterTab>(
        context, fixedClock(QDateTime(QDate(2023, 12, 15), QTime(14, 5, 9))), nullptr);
    property = std::make_unique<PropertyTab>(context, dialogs, screen.dpi);
  }
  ~TabBench() { panels.closePanel(); }

  // Four headers, zone 1 showing 「秘」 and zone 2 （済）, the built-in lists.
  static TDropSettings defaults() {
    TDropSettings s;
    s.HdrList = {QStringLiteral("（なし）"), QStringLiteral("「秘」"), QStringLiteral("【社外秘】"),
                 QStringLiteral("（済）")};
    s.SlotList = s.HdrList;
    s.HDCmbBx = {1, 3, -1, -1, -1, -1};
    s.FldChkBx.at(0) = true;
    s.FtrList = {QStringLiteral("_kelpa_保護解除"), QStringLiteral("_old")};
    s.SpFtStr = s.FtrList.at(0);
    s.FtrBkList = ListFiles::builtInFooters();
    s.FTCmbBx2 = QStringLiteral("_yymmdd");
    return s;
  }

  TFDropFrm* openPanel() {
    if (!panels.exists())
      panels.toggle();
    return panels.panel();
  }
  // The focus enters a widget, as a click into it would do.
  static void focusIn(QWidget* widget) {
    QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(widget, &event);
  }
  void clickSquare(int index) {
    ColorSquares* squares = property->JvFullColorGroup1;
    squares->resize(squares->sizeHint());
    QTest::mouseClick(squares, Qt::LeftButton, {}, squares->squareRect(index).center());
  }
  // A user's pick from a drop-down list: the list opens and the entry is
  // chosen in it.
  static void pick(QComboBox* combo, int index) {
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
  }
  // The focus leaves the box, as a click elsewhere would make it.
  static void leave(QWidget* widget) {
    QFocusEvent event(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(widget, &event);
  }

  TDropSettings settings;
  MemoryPanelStore store;
  RecordingDropPort drops;
  RecordingUserPort user;
  FixedScreen screen;
  QueuedDialogs dialogs;
  DropPanelControl panels{settings, store, drops, user, screen.environment()};
  TabContext context{settings, user, panels};
  std::unique_ptr<HeaderTab> header;
  std::unique_ptr<FooterTab> footer;
  std::unique_ptr<PropertyTab> property;
};
