#pragma once

#include <QColor>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// The looks shared by the pages of the settings window.
namespace TabStyle {

inline const QColor kNavy{0, 0, 128};
inline const QColor kBlue{0, 0, 255};

// A section heading: navy and bold.
QLabel* sectionLabel(const QString& name, const QString& text, QWidget* parent);
QLabel* label(const QString& name, const QString& text, QWidget* parent);
QCheckBox* checkBox(const QString& name, const QString& text, QWidget* parent);
QPushButton* button(const QString& name, const QString& text, QWidget* parent);
// A zone switch: bold caption with the box to its right.
QCheckBox* zoneCheckBox(const QString& name, const QString& text, QWidget* parent);
void setTextColor(QWidget* widget, const QColor& color);
void setBold(QWidget* widget);
// A drop-down's own field colour, toned down on a dark theme, with readable text.
QColor fieldColor(const QColor& designed);
void setFieldColor(QComboBox* combo, const QColor& designed);
// A drop-down's name, given to its typing field too where it has one.
void nameField(QComboBox* combo, const QString& name);

} // namespace TabStyle
