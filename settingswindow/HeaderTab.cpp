#include "HeaderTab.h"

HeaderTab::HeaderTab(QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("HeaderTab"));
}
