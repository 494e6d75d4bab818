#pragma once

#include "TabDialogs.h"

#include <QColor>

class QWidget;

// The colour and font dialogs of Qt, modal to the settings window.
class QtTabDialogs : public TabDialogs {
public:
  explicit QtTabDialogs(QWidget* owner)
      : owner_(owner) {}

  // The colour value of an RGB colour, tagged as RGB (4).
  static int valueOf(const QColor& color);

  std::optional<int> chooseColor(int value) override;
  std::optional<QFont> chooseFont(const QFont& font) override;

private:
  QWidget* owner_;
};
