#include "WindowIni.h"

#include "IniFile.h"

namespace {

QString sectionOf(WindowIni::Window window) {
  return window == WindowIni::Window::DropPanel ? QStringLiteral("WindowFD")
                                                : QStringLiteral("WindowPC");
}

template <class Change> StoreResult change(const TDropSettings& settings, Change&& apply) {
  IniFile ini(settings.IniFilePath);
  if (const StoreResult loaded = ini.load(); !loaded)
    return loaded;
  apply(ini);
  return ini.save();
}

} // namespace

WindowGeometry WindowIni::defaults(Window window) {
  return window == Window::DropPanel ? TDropSettings::DropPanelDefaults
                                     : TDropSettings::PropertyWindowDefaults;
}

WindowGeometry WindowIni::readGeometry(const TDropSettings& settings, Window window) {
  IniFile ini(settings.IniFilePath);
  ini.load(); // unreadable: the defaults
  const QString section = sectionOf(window);
  const WindowGeometry d = defaults(window);
  return {ini.readInteger(section, QStringLiteral("Left"), d.Left),
          ini.readInteger(section, QStringLiteral("Top"), d.Top),
          ini.readInteger(section, QStringLiteral("Width"), d.Width),
          ini.readInteger(section, QStringLiteral("Height"), d.Height)};
}

StoreResult WindowIni::writeGeometry(const TDropSettings& settings, Window window,
                                     const WindowGeometry& geometry) {
  return change(settings, [&](IniFile& ini) {
    const QString section = sectionOf(window);
    ini.writeInteger(section, QStringLiteral("Left"), geometry.Left);
    ini.writeInteger(section, QStringLiteral("Top"), geometry.Top);
    ini.writeInteger(section, QStringLiteral("Width"), geometry.Width);
    ini.writeInteger(section, QStringLiteral("Height"), geometry.Height);
  });
}

StoreResult WindowIni::writePanelState(const TDropSettings& settings, const PanelState& state) {
  return change(settings, [&](IniFile& ini) {
    const QString section = sectionOf(Window::DropPanel);
    if (state.position) {
      ini.writeInteger(section, QStringLiteral("Left"), state.position->x());
      ini.writeInteger(section, QStringLiteral("Top"), state.position->y());
    }
    if (state.size) {
      ini.writeInteger(section, QStringLiteral("Width"), state.size->width());
      ini.writeInteger(section, QStringLiteral("Height"), state.size->height());
    }
    ini.writeInteger(QStringLiteral("Condition"), QStringLiteral("Trns_Num"), state.trnsNum);
  });
}
