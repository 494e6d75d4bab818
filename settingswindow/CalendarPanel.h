#pragma once

#include <QFrame>

class QCalendarWidget;

// The sky-blue pop-up that holds the month calendar of the Footer page.
// It floats over the settings window and starts hidden.
class CalendarPanel : public QFrame {
  Q_OBJECT
public:
  // The calendar speaks the interface language (LangNum).
  CalendarPanel(int langNum, QWidget* parent);

  QCalendarWidget* JvMonthCalendar1 = nullptr;
};
