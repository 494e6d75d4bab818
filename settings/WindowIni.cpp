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

StoreResult WindowIni::writePosition(const TDropSettings& settings, Window window, int left,
                                     int top) {
  return change(settings, [&](IniFile& ini) {
    ini.writeInteger(sectionOf(window), QStringLiteral("Left"), left);
    ini.writeInteger(sectionOf(window), QStringLiteral("Top"), top);
  });
}

StoreResult WindowIni::writeSize(const TDropSettings& settings, Window window, int width,
                                 int height) {
  return change(settings, [&](IniFile& ini) {
    ini.writeInteger(sectionOf(window), QStringLiteral("Width"), width);
    ini.writeInteger(sectionOf(window), QStringLiteral("Height"), height);
  });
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

int WindowIni::readPanelTrnsNum(const TDropSettings& settings) {
  IniFile ini(settings.IniFilePath);
  ini.load();
  return ini.readInteger(QStringLiteral("Condition"), QStringLiteral("Trns_Num"),
                         TDropSettings().Trns_Num);
}

StoreResult WindowIni::writePanelTrnsNum(const TDropSettings& settings, int trnsNum) {
  return change(settings, [&](IniFile& ini) {
    ini.writeInteger(QStringLiteral("Condition"), QStringLiteral("Trns_Num"), trnsNum);
  });
}
