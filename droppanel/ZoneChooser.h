#pragma once

#include <QList>
#include <QUrl>

#include <functional>

class QWidget;

// What the keyboard drops on a zone: the user picks files (or, where the
// zone takes them, folders) and the panel runs them as a drop.
namespace ZoneChooser {

// Zone, whether the zone takes folders; answers nothing when cancelled.
using Choose = std::function<QList<QUrl>(int zone, bool folders)>;

// Asks with the desktop's file dialogs over the panel.
Choose dialogs(QWidget* panel);

} // namespace ZoneChooser
