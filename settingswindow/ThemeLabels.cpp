#include "ThemeLabels.h"

#include "AppTheme.h"
#include "Contrast.h"
#include "TabStyle.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace {

const char* const kHeadings[] = {"Label9",  "Label11", "Label12", "Label1", "Label3", "Label13",
                                 "Label17", "Label4",  "Label7",  "Label2", "Label6", "Label15"};

// The labels stand on the theme's window colour.
QColor themeWindow() {
  return QApplication::palette().color(QPalette::Window);
}

// The designed colour where it reads on the theme's window colour.
void setColor(QWidget& window, const char* name, const QColor& color) {
  if (auto* widget = window.findChild<QWidget*>(QLatin1String(name)))
    TabStyle::setTextColor(widget, Contrast::readable(color, themeWindow()));
}

void setBold(QWidget& window, const char* name) {
  if (auto* widget = window.findChild<QWidget*>(QLatin1String(name)))
    TabStyle::setBold(widget);
}

// Where the theme decides the text colour, the palette's own shows.
QColor themeText() {
  return QApplication::palette().color(QPalette::WindowText);
}

struct LabelColors {
  QColor notes;  // Label16, Label20
  QColor legend; // Label10
};

LabelColors colorsOf(int styleNum) {
  switch (styleNum) {
  case 0:
    return {TabStyle::kBlue, Qt::black};
  case 1:
  case 3:
    return {AppTheme::hotLight(), AppTheme::hotLight()};
  case 2:
    return {AppTheme::activeCaption(), AppTheme::activeCaption()};
  default: // 4
    return {AppTheme::activeCaption(), AppTheme::hotLight()};
  }
}

void colorGroup(QWidget& window, const QColor& face) {
  auto* group = window.findChild<QWidget*>(QStringLiteral("JvFullColorGroup1"));
  if (!group)
    return;
  QPalette p = group->palette();
  p.setColor(QPalette::Window, face);
  group->setPalette(p);
  group->setAutoFillBackground(true);
}

} // namespace

namespace ThemeLabels {

void apply(QWidget& window, int styleNum) {
  setBold(window, "Label16");
  setBold(window, "Label20");
  const bool ownColors = !AppTheme::isTheme(styleNum) || styleNum == 0;
  for (const char* heading : kHeadings) {
    const bool navy = ownColors || (styleNum == 3 && qstrcmp(heading, "Label4") != 0);
    setColor(window, heading, navy ? TabStyle::kNavy : themeText());
  }
  colorGroup(window,
             styleNum == 2 ? QColor(Qt::gray) : QApplication::palette().color(QPalette::Button));
  if (!AppTheme::isTheme(styleNum))
    return;
  const LabelColors colors = colorsOf(styleNum);
  setColor(window, "Label16", colors.notes);
  setColor(window, "Label20", colors.notes);
  setColor(window, "Label10", colors.legend);
}

} // namespace ThemeLabels
