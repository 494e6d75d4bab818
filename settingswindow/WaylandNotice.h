#pragma once

#include <QString>

class DrpActions;
class QLabel;

// A Wayland client can neither keep a window on top nor place it: on native
// Wayland the settings window says which of the panel's modes cannot work.
namespace WaylandNotice {

// Empty where every window mode works.
QString text(const QString& platformName, int langNum);
QString shortText(const QString& platformName, int langNum);
// Puts the notice on the "stay on top" action and the status bar label.
void apply(const QString& platformName, int langNum, DrpActions& actions, QLabel* status);

} // namespace WaylandNotice
