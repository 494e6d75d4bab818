#include "WindowPcGeometry.h"

#include <QFile>
#include <QSaveFile>

#include <SimpleIni.h>

namespace {

constexpr const char* kSection = "WindowPC";

bool load(CSimpleIniA& ini, const QString& iniPath) {
  QFile file(iniPath);
  if (!file.exists())
    return true;
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray content = file.readAll();
  return ini.LoadData(content.constData(), size_t(content.size())) >= 0;
}

} // namespace

WindowPcGeometry WindowPcGeometry::read(const QString& iniPath) {
  CSimpleIniA ini(true);
  WindowPcGeometry g;
  if (iniPath.isEmpty() || !load(ini, iniPath))
    return g;
  g.Left = int(ini.GetLongValue(kSection, "Left", g.Left));
  g.Top = int(ini.GetLongValue(kSection, "Top", g.Top));
  g.Width = int(ini.GetLongValue(kSection, "Width", g.Width));
  g.Height = int(ini.GetLongValue(kSection, "Height", g.Height));
  return g;
}

bool WindowPcGeometry::write(const QString& iniPath) const {
  CSimpleIniA ini(true);
  ini.SetSpaces(false);
  if (iniPath.isEmpty() || !load(ini, iniPath))
    return false;
  ini.SetLongValue(kSection, "Left", Left);
  ini.SetLongValue(kSection, "Top", Top);
  ini.SetLongValue(kSection, "Width", Width);
  ini.SetLongValue(kSection, "Height", Height);
  std::string text;
  if (ini.Save(text) < 0)
    return false;
  // The whole file or nothing: the old one stays until the new one is complete.
  QSaveFile file(iniPath);
  return file.open(QIODevice::WriteOnly) &&
         file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.commit();
}
