#include "ConfigSwitch.h"

#include "BilingualText.h"
#include "IniStore.h"
#include "RestartSteps.h"
#include "SettingsFolder.h"
#include "SettingsTrash.h"
#include "TDropSettings.h"
#include "UserPort.h"

#include <QFileInfo>

namespace {

const BilingualText kCopyFromCommon{
    u"共通設定からコピーしますか？「No」のときは初期設定になります",
    u"Copy from common settings? If [No], the default setting will be used."};
const BilingualText kCopyToCommon{
    u"現在の設定を共通設定にコピーしますか？「No」のときは、すでにある共通設定になります",
    u"Do you want to copy the current settings to common settings? If [No], the existing common "
    u"settings will be used."};
const BilingualText kRestart{u"プログラムを再起動します", u"restart the program"};
const BilingualText kLeftBehind{u"フォルダーが残されています", u"folder left behind"};
const BilingualText kNotWritable{
    u"共通設定のフォルダーに書き込めません。個別設定はそのまま残ります\r\n%1",
    u"The common settings folder cannot be written. The individual settings are kept.\r\n%1"};
const BilingualText kNeedsAdministrator{
    u"共通設定を変更するには管理者の権限が必要です\r\n%1",
    u"Changing the common settings needs administrator rights\r\n%1"};
const BilingualText kCopyIncomplete{
    u"共通設定へのコピーが完了しませんでした。個別設定はそのまま残ります\r\n%1",
    u"Copying to the common settings did not complete. The individual settings are kept.\r\n%1"};

bool isFolder(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

ConfigSwitch::Folders ConfigSwitch::Folders::of(const DataFolders::Environment& env) {
  return {DataFolders::perUserFolder(env), DataFolders::commonFolder(env),
          DataFolders::initialFolder(env), env.exeDirPath};
}

ConfigSwitch::ConfigSwitch(TDropSettings& settings, UserPort& user, Folders folders,
                           RestartSteps& steps)
    : s_(settings)
    , user_(user)
    , folders_(std::move(folders))
    , steps_(steps) {
  refresh();
}

void ConfigSwitch::refresh() {
  cNum_ = isFolder(folders_.perUser) ? 2 : 1;
}

QString ConfigSwitch::caption() const {
  return cNum_ == 2 ? QStringLiteral("共通設定にする") : QStringLiteral("個別設定にする");
}

void ConfigSwitch::click() {
  if (cNum_ == 1)
    toIndividual();
  else if (cNum_ == 2)
    toCommon();
}

void ConfigSwitch::toIndividual() {
  QString source = folders_.initial;
  if (isFolder(folders_.common)) {
    switch (user_.question(kCopyFromCommon.in(s_.LangNum), false)) {
    case UserPort::Reply::Yes:
      source = folders_.common;
      break;
    case UserPort::Reply::No:
      break;
    case UserPort::Reply::Dismissed:
      return;
    }
  }
  // A per-user folder missing any of the files would be taken for the
  // individual configuration at the next start: it is made whole or not at all.
  const auto copySource = [this, &source](const QString& staging) {
    return SettingsFolder::copyFiles(source, staging, false).found > 0 &&
           SettingsFolder::copyFiles(folders_.initial, staging, false).failed == 0;
  };
  if (!folders_.perUser.isEmpty() && SettingsFolder::replace(folders_.perUser, copySource))
    DataFolders::use(s_, folders_.perUser);
  refresh();
}

void ConfigSwitch::toCommon() {
  const bool commonExists = isFolder(folders_.common);
  // Without a common data folder the initial settings are the common ones.
  const QString target = commonExists ? folders_.common : folders_.initial;
  if (commonExists) {
    if (!SettingsFolder::canWrite(target))
      user_.message(kNeedsAdministrator.in(s_.LangNum).arg(target));
    switch (user_.question(kCopyToCommon.in(s_.LangNum), true)) {
    case UserPort::Reply::Yes:
      if (!copyToCommon(target)) {
        refresh();
        return;
      }
      s_.common_ConfigFlg = true;
      break;
    case UserPort::Reply::No:
      s_.common_ConfigFlg = false;
      break;
    case UserPort::Reply::Dismissed:
      return;
    }
  } else if (!copyToCommon(target)) {
    refresh();
    return;
  }
  if (removeFolder(folders_.perUser))
    DataFolders::use(s_, target);
  if (!s_.common_ConfigFlg) {
    user_.message(kRestart.in(s_.LangNum));
    steps_.restart();
  }
  refresh();
}

bool ConfigSwitch::copyToCommon(const QString& target) {
  if (!SettingsFolder::canWrite(target)) {
    user_.errorMessage(kNotWritable.in(s_.LangNum).arg(target));
    return false;
  }
  // Lists the user never had in a language come from the initial settings.
  const auto fill = [this](const QString& staging) {
    return SettingsFolder::copyFiles(folders_.perUser, staging, true).failed == 0 &&
           writeCurrentSettings(staging) &&
           SettingsFolder::copyFiles(folders_.initial, staging, false).failed == 0;
  };
  if (!SettingsFolder::replace(target, fill)) {
    user_.errorMessage(kCopyIncomplete.in(s_.LangNum).arg(target));
    return false;
  }
  return true;
}

// What the next close would save: with it in place, ending the program any
// way after the switch loses nothing.
bool ConfigSwitch::writeCurrentSettings(const QString& folder) const {
  TDropSettings current = s_;
  DataFolders::use(current, folder);
  current.common_ConfigFlg = true;
  return IniStore(current).saveAtClose().ok();
}

bool ConfigSwitch::removeFolder(const QString& folder) {
  const bool removed = SettingsTrash::moveToTrash(folder);
  if (!removed)
    user_.errorMessage(kLeftBehind.in(s_.LangNum));
  return removed;
}
