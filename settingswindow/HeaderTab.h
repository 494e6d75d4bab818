#pragma once

#include <QWidget>

#include <array>

class HeaderListEditor;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class TabContext;

// The Header page: which header each of zones 1 to 6 carries, the
// separator after a new header, the general options and the header list.
class HeaderTab : public QWidget {
  Q_OBJECT
public:
  explicit HeaderTab(TabContext& context, QWidget* parent = nullptr);

  std::array<QCheckBox*, 6> FldChkBx{};
  std::array<QComboBox*, 6> HdCmbBx{};
  QGroupBox* RadioGroup2 = nullptr;
  QButtonGroup* separators = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QCheckBox* JvCheckBox1 = nullptr;
  QCheckBox* JvCheckBox2 = nullptr;
  HeaderListEditor* editor = nullptr;

  // The six slot lists as the settings hold them.
  void showSlots();

private:
  QLayout* buildSlots();
  QLayout* buildConditions();
  void showSettings();
  void HdCmbBxChange(int zone, int index);
  void RadioGroup2Click(int item);
  void JvCheckBox1Click(bool checked);

  TabContext& context_;
};
