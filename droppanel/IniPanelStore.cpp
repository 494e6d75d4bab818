#include "IniPanelStore.h"

#include "WindowIni.h"

namespace {
constexpr auto kPanel = WindowIni::Window::DropPanel;
}

WindowGeometry IniPanelStore::readGeometry() {
  return WindowIni::readGeometry(settings_, kPanel);
}

int IniPanelStore::readTrnsNum() {
  return WindowIni::readPanelTrnsNum(settings_);
}

void IniPanelStore::writePosition(int left, int top) {
  WindowIni::writePosition(settings_, kPanel, left, top);
}

void IniPanelStore::writeSize(int width, int height) {
  WindowIni::writeSize(settings_, kPanel, width, height);
}

void IniPanelStore::writeTrnsNum(int trnsNum) {
  WindowIni::writePanelTrnsNum(settings_, trnsNum);
}
