#include "CalendarPanel.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

namespace {

const QColor kSkyBlue{166, 202, 240};

} // namespace

CalendarPanel::CalendarPanel(int langNum, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("Panel3"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, kSkyBlue);
  setPalette(p);
  JvMonthCalendar1 = new QCalendarWidget(this);
  JvMonthCalendar1->setObjectName(QStringLiteral("JvMonthCalendar1"));
  JvMonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  JvMonthCalendar1->setLocale(langNum == 0 ? QLocale(QLocale::Japanese, QLocale::Japan)
                                           : QLocale(QLocale::English, QLocale::UnitedStates));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(15, 5, 15, 5);
  layout->addWidget(JvMonthCalendar1);
  hide();
}
