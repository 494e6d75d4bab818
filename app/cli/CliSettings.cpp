#include "CliSettings.h"

#include "DataFolders.h"
#include "IniStore.h"
#include "LanguageChoice.h"

#include <QFileInfo>

namespace CliSettings {

bool load(TDropSettings& settings, const QString& configDir, QString& error) {
  DataFolders::Environment env = DataFolders::Environment::ofProcess();
  std::optional<int> languageChoice;
  if (configDir.isEmpty()) {
    DataFolders::resolve(settings, env);
    // The desktop program's interface language, with its lists and messages.
    languageChoice = LanguageChoice(LanguageChoice::storeFileFor(DataFolders::perUserFolder(env)),
                                    env.exeDirPath + QStringLiteral("tessaly"))
                         .read();
  } else {
    const QFileInfo dir(configDir);
    if (!dir.isDir() || !dir.isReadable()) {
      error = QStringLiteral("cannot read the settings folder %1").arg(configDir);
      return false;
    }
    settings.ExeDirPath = env.exeDirPath;
    DataFolders::use(settings, configDir);
  }
  IniStore(settings).load(languageChoice);
  return true;
}

} // namespace CliSettings
