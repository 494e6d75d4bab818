#include "IniPanelStore.h"

WindowGeometry IniPanelStore::readGeometry() {
  return WindowIni::readGeometry(settings_, WindowIni::Window::DropPanel);
}

StoreResult IniPanelStore::write(const WindowIni::PanelState& state) {
  return WindowIni::writePanelState(settings_, state);
}
