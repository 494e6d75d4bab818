#include "TabContext.h"

#include "DropPanelControl.h"
#include "TDropSettings.h"

#include <QCheckBox>

void TabContext::CloseDropPanel() {
  panels.closePanel();
}

bool TabContext::FldChkBxClick(int zone, bool checked) {
  settings.FldChkBx.at(zone - 1) = checked;
  if (!panels.exists())
    return false;
  CloseDropPanel();
  markChanged();
  return true;
}

void TabContext::setHint(QWidget* widget, const QString& text) const {
  if (settings.LangNum != 0)
    widget->setToolTip(text);
}

void TabContext::markChanged() {
  settings.ModeChgFlg = true;
}

void TabContext::bindFlag(QCheckBox* box, bool& flag) {
  QObject::connect(box, &QCheckBox::clicked, box, [this, &flag](bool checked) {
    flag = checked;
    markChanged();
  });
}
