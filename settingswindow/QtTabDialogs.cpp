#include "QtTabDialogs.h"

#include "PanelLayout.h"

#include <QColorDialog>
#include <QFontDialog>

int QtTabDialogs::valueOf(const QColor& color) {
  constexpr int kRgbTag = 4 << 24;
  return kRgbTag | color.blue() << 16 | color.green() << 8 | color.red();
}

std::optional<int> QtTabDialogs::chooseColor(int value) {
  const QColor chosen = QColorDialog::getColor(PanelLayout::colorOf(value), owner_);
  if (!chosen.isValid())
    return std::nullopt;
  return valueOf(chosen);
}

std::optional<QFont> QtTabDialogs::chooseFont(const QFont& font) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, font, owner_);
  if (!ok)
    return std::nullopt;
  return chosen;
}
