#pragma once

#include <QWidget>

class ColorSquares;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;
class TabContext;
class TabDialogs;

// The "Property 他" page: the property check options and the looks and
// placement of the drop panel (zone colours, transparency, font).
class PropertyTab : public QWidget {
  Q_OBJECT
public:
  // Squares of 32 pixels above 120 DPI, else 18.
  PropertyTab(TabContext& context, TabDialogs& dialogs, double dpi, QWidget* parent = nullptr);

  QCheckBox* FldChkBx8 = nullptr;
  QCheckBox* JvCheckBox5 = nullptr;
  QCheckBox* JvCheckBox6 = nullptr;
  QCheckBox* JvCheckBox10 = nullptr;
  // Whether the property window also lists what else travels with a file.
  QCheckBox* InspectChkBx = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button48 = nullptr;
  ColorSquares* JvFullColorGroup1 = nullptr;
  QPushButton* Button46 = nullptr;
  QPushButton* Button47 = nullptr;
  QSlider* TrackBar1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QPushButton* Button1 = nullptr;
  // The panel's font colour (Font_Color): shows it and opens the colour dialog.
  QPushButton* ColorBox1 = nullptr;
  QPushButton* Button4 = nullptr;
  QCheckBox* JvCheckBox11 = nullptr;
  QCheckBox* JvCheckBox12 = nullptr;

  void JvFullColorGroup1Change(int index);
  void Button2Click();
  void Button46Click();
  void Button47Click();
  void Button48Click();
  void SetDropFrmPanelColorExecute();
  void TrackBar1Change(int position);
  void Button1Click();
  void ColorBox1Click();

private:
  QLayout* buildCheck();
  QLayout* buildColors(double dpi);
  QLayout* buildTransparency();
  QLayout* buildFont();
  QLayout* buildPlacement();
  void showSettings();
  void showColors();
  void showFont();
  void swapColors(int a, int b);
  void setColorButtons(bool change, bool left, bool right);

  TabContext& context_;
  TabDialogs& dialogs_;
};
