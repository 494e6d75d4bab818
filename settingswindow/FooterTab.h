#pragma once

#include "Clock.h"

#include <QWidget>

#include <optional>

class CalendarPanel;
class ListCombo;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDate;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TabContext;

// The Footer page: what zone 7 deletes, the footer zone 9 adds, a
// calendar for a fixed date footer, the footer options and the file limit
// of a folder backup.
class FooterTab : public QWidget {
  Q_OBJECT
public:
  // The calendar pop-up floats over calendarHost (the settings window).
  FooterTab(TabContext& context, Clock clock, QWidget* calendarHost, QWidget* parent = nullptr);

  QCheckBox* FldChkBx7 = nullptr;
  QComboBox* FtCmbBx1 = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QButtonGroup* deletionClasses = nullptr;
  ListCombo* SpFtCmbBx1 = nullptr;
  QLabel* Label13 = nullptr;
  QCheckBox* FldChkBx9 = nullptr;
  ListCombo* FtCmbBx2 = nullptr;
  QCheckBox* JvCheckBox8 = nullptr;
  QPushButton* Button5 = nullptr;
  QCheckBox* JvCheckBox3 = nullptr;
  QCheckBox* JvCheckBox4 = nullptr;
  QCheckBox* JvCheckBox7 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  CalendarPanel* Panel3 = nullptr;

  QRadioButton* specialStringItem() const;
  // The settings window is shown: the limit box shows S_Mag.
  void showMagnification();
  // The settings window is hidden: the calendar goes with it.
  void closeCalendar();

  void Button5Click();
  void JvMonthCalendar1Click(const QDate& date);
  void ApplySpFtLength();

private:
  QLayout* buildDeletion();
  QLayout* buildAddition();
  QLayout* buildConditions();
  QLayout* buildLimit();
  void connectLists();
  void showSettings();

  void RadioGroup1Click(int item);
  void SpFtCmbBx1Change(const QString& text);
  void SpFtCmbBx1Pick(int index);
  bool SpFtCmbBx1Enter();
  void FtCmbBx2Edit(const QString& text);
  void FtCmbBx2Pick(int index);
  bool FtCmbBx2Enter();
  void listDoubleClick(ListCombo* combo, int remembered);
  void JvCheckBox7Click(bool checked);
  void limitEdited(const QString& text);
  void limitFinished();
  void setFooterText(const QString& text);
  void showSpecialStringCaption();
  void placeCalendar();

  TabContext& context_;
  Clock clock_;
  std::optional<int> magAtEditStart_; // S_Mag before the limit entry being typed
};
