#include "TabStyle.h"

#include "Contrast.h"

#include <QApplication>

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

QColor fieldColor(const QColor& designed) {
  // On a dark theme a light field would glare: its tint on the theme's field colour.
  const QColor base = QApplication::palette().color(QPalette::Base);
  if (Contrast::luminance(base) >= 0.2)
    return designed;
  const auto mix = [](int a, int b) { return (a + 3 * b) / 4; };
  return QColor(mix(designed.red(), base.red()), mix(designed.green(), base.green()),
                mix(designed.blue(), base.blue()));
}

void setFieldColor(QComboBox* combo, const QColor& designed) {
  QPalette p = combo->palette();
  const QColor color = fieldColor(designed);
  p.setColor(QPalette::Base, color);
  p.setColor(QPalette::Button, color);
  const QColor text = Contrast::readable(p.color(QPalette::Active, QPalette::Text), color);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Text, text);
    p.setColor(group, QPalette::ButtonText, text);
  }
  combo->setPalette(p);
  if (QLineEdit* edit = combo->lineEdit())
    edit->setPalette(p);
}

void nameField(QComboBox* combo, const QString& name) {
  combo->setAccessibleName(name);
  if (QLineEdit* edit = combo->lineEdit())
    edit->setAccessibleName(name);
}

} // namespace TabStyle
