#include "TabStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace TabStyle {

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QLabel* sectionLabel(const QString& name, const QString& text, QWidget* parent) {
  QLabel* l = label(name, text, parent);
  setBold(l);
  setTextColor(l, kNavy);
  return l;
}

QCheckBox* checkBox(const QString& name, const QString& text, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  return b;
}

QCheckBox* zoneCheckBox(const QString& name, const QString& text, QWidget* parent) {
  QCheckBox* box = checkBox(name, text, parent);
  box->setLayoutDirection(Qt::RightToLeft);
  setBold(box);
  return box;
}

void setBold(QWidget* widget) {
  QFont font = widget->font();
  font.setBold(true);
  widget->setFont(font);
}

void setTextColor(QWidget* widget, const QColor& color) {
  QPalette p = widget->palette();
  p.setColor(QPalette::WindowText, color);
  widget->setPalette(p);
}

void setFieldColor(QComboBox* combo, const QColor& color) {
  QPalette p = combo->palette();
  p.setColor(QPalette::Base, color);
  p.setColor(QPalette::Button, color);
  // The field keeps its colour under every theme; its text must stay readable on it.
  const QColor text = color.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Text, text);
    p.setColor(group, QPalette::ButtonText, text);
  }
  combo->setPalette(p);
  if (QLineEdit* edit = combo->lineEdit())
    edit->setPalette(p);
}

} // namespace TabStyle
