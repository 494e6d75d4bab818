#include "AppTheme.h"

#include "Contrast.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

struct Colors {
  QColor window, windowText, base, alternateBase, text, button, buttonText, highlight,
      highlightedText, link, toolTipBase, toolTipText, disabledText;
};

QPalette paletteOf(const Colors& c) {
  QPalette p(c.button, c.window);
  p.setColor(QPalette::WindowText, c.windowText);
  p.setColor(QPalette::Base, c.base);
  p.setColor(QPalette::AlternateBase, c.alternateBase);
  p.setColor(QPalette::Text, c.text);
  p.setColor(QPalette::ButtonText, c.buttonText);
  p.setColor(QPalette::BrightText, Qt::red);
  p.setColor(QPalette::Highlight, c.highlight);
  p.setColor(QPalette::HighlightedText, c.highlightedText);
  p.setColor(QPalette::Link, c.link);
  p.setColor(QPalette::LinkVisited, c.link.darker(120));
  p.setColor(QPalette::ToolTipBase, c.toolTipBase);
  p.setColor(QPalette::ToolTipText, c.toolTipText);
  p.setColor(QPalette::PlaceholderText, c.disabledText);
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, role, c.disabledText);
  }
  return p;
}

QPalette darkPalette() {
  return paletteOf({.window = QColor(45, 45, 48),
                    .windowText = QColor(230, 230, 230),
                    .base = QColor(30, 30, 30),
                    .alternateBase = QColor(45, 45, 48),
                    .text = QColor(230, 230, 230),
                    .button = QColor(60, 60, 64),
                    .buttonText = QColor(230, 230, 230),
                    .highlight = QColor(64, 140, 224),
                    .highlightedText = Qt::white,
                    .link = QColor(110, 180, 255),
                    .toolTipBase = QColor(60, 60, 64),
                    .toolTipText = QColor(230, 230, 230),
                    .disabledText = QColor(128, 128, 128)});
}

QPalette coolLightPalette() {
  return paletteOf({.window = QColor(236, 242, 248),
                    .windowText = QColor(27, 39, 51),
                    .base = Qt::white,
                    .alternateBase = QColor(244, 248, 252),
                    .text = QColor(27, 39, 51),
                    .button = QColor(222, 232, 243),
                    .buttonText = QColor(27, 39, 51),
                    .highlight = QColor(46, 117, 198),
                    .highlightedText = Qt::white,
                    .link = QColor(21, 101, 192),
                    .toolTipBase = QColor(250, 252, 255),
                    .toolTipText = QColor(27, 39, 51),
                    .disabledText = QColor(140, 150, 160)});
}

// Every text role readable on the background it is drawn on; a selection
// keeps its text colour and darkens or lightens its own.
QPalette readable(QPalette p) {
  using Contrast::readable;
  for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    const auto fit = [&p, g](QPalette::ColorRole text, QPalette::ColorRole background) {
      p.setColor(g, text, readable(p.color(g, text), p.color(g, background)));
    };
    fit(QPalette::WindowText, QPalette::Window);
    fit(QPalette::Text, QPalette::Base);
    fit(QPalette::Text, QPalette::AlternateBase);
    fit(QPalette::ButtonText, QPalette::Button);
    fit(QPalette::ToolTipText, QPalette::ToolTipBase);
    fit(QPalette::PlaceholderText, QPalette::Base);
    for (const QPalette::ColorRole link : {QPalette::Link, QPalette::LinkVisited}) {
      fit(link, QPalette::Base);
      fit(link, QPalette::Window);
    }
    p.setColor(g, QPalette::Highlight,
               readable(p.color(g, QPalette::Highlight), p.color(g, QPalette::HighlightedText)));
  }
  return p;
}

// The style the platform chose before any theme was applied.
const QString& platformStyleName() {
  static const QString name = QApplication::style()->name();
  return name;
}

void setStyle(const QString& name, const QPalette* palette) {
  QStyle* style = QStyleFactory::create(name);
  if (!style)
    return;
  QApplication::setStyle(style);
  QApplication::setPalette(readable(palette ? *palette : style->standardPalette()));
}

} // namespace

namespace AppTheme {

bool isTheme(int styleNum) {
  return styleNum >= 0 && styleNum < kCount;
}

void apply(int styleNum) {
  static bool themed = false; // a theme other than the platform's own was set
  const QString platform = platformStyleName();
  if (styleNum == 0 && !themed)
    return; // the platform's own style and palette, left to follow the desktop
  themed = styleNum != 0 && (themed || isTheme(styleNum));
  switch (styleNum) {
  case 0: {
    QStyle* style = QStyleFactory::create(platform);
    if (style)
      QApplication::setStyle(style);
    // An empty palette resolves to the platform's own.
    QApplication::setPalette(QPalette());
    break;
  }
  case 1:
    setStyle(QStringLiteral("Fusion"), nullptr);
    break;
  case 2: {
    const QPalette dark = darkPalette();
    setStyle(QStringLiteral("Fusion"), &dark);
    break;
  }
  case 3: {
    const QPalette cool = coolLightPalette();
    setStyle(QStringLiteral("Fusion"), &cool);
    break;
  }
  case 4:
    setStyle(QStringLiteral("Windows"), nullptr);
    break;
  default:
    break;
  }
}

QColor hotLight() {
  return QApplication::palette().color(QPalette::Link);
}

QColor activeCaption() {
  return QApplication::palette().color(QPalette::Highlight);
}

} // namespace AppTheme
