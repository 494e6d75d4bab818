#pragma once

#include <QIcon>

// The program icon: a small drop panel of coloured zones.
namespace AppIcon {
QIcon icon();
}
