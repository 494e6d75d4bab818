#include "ReadOnlyCommon.h"

#include "BilingualText.h"
#include "SettingsFolder.h"
#include "TDropSettings.h"
#include "UserPort.h"

#include <QDir>
#include <QFileInfo>

namespace {

const BilingualText kKeepAsIndividual{
    u"共通設定は管理者だけが変更できます。\r\n変更した設定を個別設定として保存しますか？",
    u"Only an administrator can change the common settings.\r\nDo you want to save your changes "
    u"as your individual settings?"};

bool samePlace(const QString& a, const QString& b) {
  return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// The folder, and the ini file when it is there already.
bool canSaveIn(const TDropSettings& settings, const QString& folder) {
  const QFileInfo ini(settings.IniFilePath);
  return SettingsFolder::canWrite(folder) && (!ini.exists() || ini.isWritable());
}

} // namespace

bool ReadOnlyCommon::allowSave(TDropSettings& settings) {
  const QString common = DataFolders::commonFolder(env_);
  if (!samePlace(settings.MyAppDataPath, common) || canSaveIn(settings, common))
    return true;
  if (declined_ || !user_)
    return false;
  if (!user_->ask(kKeepAsIndividual.in(settings.LangNum), true)) {
    declined_ = true;
    return false;
  }
  // Should no folder come of it, the save names the file it could not write.
  const QString perUser = DataFolders::perUserFolder(env_);
  if (!perUser.isEmpty() &&
      SettingsFolder::makeFrom(perUser, {common, DataFolders::initialFolder(env_)}))
    DataFolders::use(settings, perUser);
  return true;
}
