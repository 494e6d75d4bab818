#pragma once

#include <QIcon>

// The program's own icons, drawn rather than looked up in an icon theme:
// the program icon is a small drop panel of coloured zones.
namespace AppIcon {
QIcon icon();
QIcon settingsIcon();
QIcon exitIcon();
} // namespace AppIcon
