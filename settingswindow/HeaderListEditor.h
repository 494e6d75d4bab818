#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class TabContext;

// The header list with its editing buttons: add, delete, move up and
// down, clear. The six header slots follow every edit.
class HeaderListEditor : public QWidget {
  Q_OBJECT
public:
  HeaderListEditor(TabContext& context, QWidget* parent = nullptr);

  QLineEdit* Edit1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* Button18 = nullptr; // add
  QPushButton* Button20 = nullptr; // delete
  QPushButton* Button3 = nullptr;  // up
  QPushButton* Button8 = nullptr;  // down
  QPushButton* Button19 = nullptr; // clear

  void Button18Click();
  void Button20Click();
  void Button3Click();
  void Button8Click();
  void Button19Click();

signals:
  // The slot lists were refilled or emptied.
  void slotsChanged();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void build();
  void connectHandlers();
  void Edit1Change(const QString& text);
  void ListBox1Click();
  void ListBox1Enter();
  int selectedIndex() const;
  void showList(int selected);
  void setMoveButtons(bool up, bool down);

  TabContext& context_;
};
