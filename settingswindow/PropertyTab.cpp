#include "PropertyTab.h"

PropertyTab::PropertyTab(QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("PropertyTab"));
}
