#include "DataFolders.h"

#include "BundledFiles.h"
#include "IniFile.h"
#include "LocaleLanguage.h"
#include "SettingsFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString withSubFolder(const QString& base) {
  return base + u'/' + DataFolders::SubFolder.toString();
}

bool isAbsolute(const QString& path) {
  return path.startsWith(u'/');
}

QString executableFolder() {
  const QString dir =
      QCoreApplication::instance()
          ? QCoreApplication::applicationDirPath()
          : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
  return dir.endsWith(u'/') ? dir : dir + u'/';
}

// A new user reads the interface in their own language from the first window
// on; an ini that cannot be written keeps the initial language.
void takeLanguage(const QString& iniFilePath, int langNum) {
  IniFile ini(iniFilePath);
  const QString condition = QStringLiteral("Condition");
  // Written only to change it: the new settings stay the initial file itself.
  if (!ini.load() || ini.readInteger(condition, QStringLiteral("Lang"), 0) == langNum)
    return;
  ini.writeInteger(condition, QStringLiteral("Lang"), langNum);
  ini.save();
}

} // namespace

DataFolders::Environment DataFolders::Environment::ofProcess() {
  Environment env;
  env.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
  env.xdgConfigDirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
  env.home = QDir::homePath();
  env.exeDirPath = executableFolder();
  env.messagesLocale = LocaleLanguage::messagesLocaleOfProcess();
  return env;
}

QString DataFolders::perUserFolder(const Environment& env) {
  // Relative entries are invalid in the XDG variables and are ignored.
  if (isAbsolute(env.xdgConfigHome))
    return withSubFolder(env.xdgConfigHome);
  if (isAbsolute(env.home))
    return withSubFolder(env.home + QStringLiteral("/.config"));
  return QString();
}

QString DataFolders::commonFolder(const Environment& env) {
  for (const QString& entry : env.xdgConfigDirs.split(u':', Qt::SkipEmptyParts)) {
    if (isAbsolute(entry))
      return withSubFolder(entry);
  }
  return withSubFolder(QStringLiteral("/etc/xdg"));
}

QString DataFolders::initialFolder(const Environment& env) {
  return BundledFiles::locate(env.exeDirPath, QStringLiteral("Config"));
}

void DataFolders::resolve(TDropSettings& settings, const Environment& env) {
  settings.ExeDirPath = env.exeDirPath;
  const QString perUser = perUserFolder(env);
  const QString common = commonFolder(env);
  const auto isFolder = [](const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
  };
  if (isFolder(perUser)) {
    use(settings, perUser);
  } else if (isFolder(common)) {
    use(settings, common);
  } else if (perUser.isEmpty() || QFileInfo::exists(env.exeDirPath + IniFileName.toString())) {
    settings.MyAppDataPath = env.exeDirPath;
    settings.IniFilePath = env.exeDirPath + IniFileName.toString();
  } else {
    // A folder that cannot be made shows when the first save names the file.
    const bool made = SettingsFolder::makeFrom(perUser, {initialFolder(env)});
    use(settings, perUser);
    if (made && env.messagesLocale)
      takeLanguage(settings.IniFilePath, LocaleLanguage::langNumFor(*env.messagesLocale));
  }
}

void DataFolders::use(TDropSettings& settings, const QString& folder) {
  settings.MyAppDataPath = folder;
  settings.IniFilePath = folder + u'/' + IniFileName.toString();
}
