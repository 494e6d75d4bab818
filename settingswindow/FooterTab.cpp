#include "FooterTab.h"

FooterTab::FooterTab(QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("FooterTab"));
}
