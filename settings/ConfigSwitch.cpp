#include "ConfigSwitch.h"

#include "BilingualText.h"
#include "BundledFiles.h"
#include "FileOps.h"
#include "NativePath.h"
#include "RestartSteps.h"
#include "TDropSettings.h"
#include "UserPort.h"

#include <QFileInfo>

#include <string>
#include <vector>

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
const BilingualText kCopyIncomplete{
    u"共通設定へのコピーが完了しませんでした。個別設定はそのまま残ります\r\n%1",
    u"Copying to the common settings did not complete. The individual settings are kept.\r\n%1"};

bool isFolder(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isDir();
}

struct CopyOutcome {
  int found = 0;  // entries the folder offered, subfolders not counted
  int failed = 0; // copies that did not succeed (an existing target kept is no failure)
};

// Every entry directly in the source folder, under the same name; folders are
// neither copied nor descended into.
CopyOutcome copyFiles(const QString& source, const QString& target, bool overwrite) {
  CopyOutcome outcome;
  const std::string from = toNativePath(source).toStdString() + '/';
  const std::string to = toNativePath(target).toStdString() + '/';
  std::vector<platform::DirEntry> entries;
  if (source.isEmpty() || !platform::listFolder(from.c_str(), entries))
    return outcome;
  for (const platform::DirEntry& entry : entries) {
    if (entry.kind == platform::EntryKind::Folder)
      continue;
    ++outcome.found;
    const std::string src = from + entry.name;
    const std::string dst = to + entry.name;
    const platform::Result copied =
        overwrite ? platform::copyReplace(src, dst) : platform::copyNoReplace(src, dst);
    if (!copied && !(!overwrite && copied.error == std::errc::file_exists))
      ++outcome.failed;
  }
  return outcome;
}

} // namespace

ConfigSwitch::Folders ConfigSwitch::Folders::of(const DataFolders::Environment& env) {
  return {DataFolders::perUserFolder(env), DataFolders::commonFolder(env),
          BundledFiles::locate(env.exeDirPath, QStringLiteral("Config")), env.exeDirPath,
          env.isWritable};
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
  const QByteArray perUser = toNativePath(folders_.perUser);
  if (folders_.perUser.isEmpty() || !platform::createFolders(perUser.constData())) {
    refresh();
    return;
  }
  if (copyFiles(source, folders_.perUser, false).found == 0) {
    // An empty per-user folder would be taken for the individual
    // configuration at the next start, with none of the settings in it.
    platform::removeTree(perUser.constData());
    refresh();
    return;
  }
  useFolder(folders_.perUser);
  refresh();
}

void ConfigSwitch::toCommon() {
  const bool commonExists = isFolder(folders_.common);
  if (commonExists) {
    switch (user_.question(kCopyToCommon.in(s_.LangNum), true)) {
    case UserPort::Reply::Yes:
      if (!copyToCommon()) {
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
  } else if (commonTarget().isEmpty()) {
    user_.errorMessage(kNotWritable.in(s_.LangNum).arg(folders_.programFolder));
    refresh();
    return;
  }
  if (deleteFolder(folders_.perUser))
    useFolder(commonExists ? folders_.common : commonTarget());
  if (!s_.common_ConfigFlg) {
    user_.message(kRestart.in(s_.LangNum));
    steps_.restart();
  }
  refresh();
}

bool ConfigSwitch::copyToCommon() {
  const QString& common = folders_.common;
  if (!folders_.isWritable || !folders_.isWritable(common)) {
    user_.errorMessage(kNotWritable.in(s_.LangNum).arg(common));
    return false;
  }
  if (copyFiles(folders_.perUser, common, true).failed > 0) {
    user_.errorMessage(kCopyIncomplete.in(s_.LangNum).arg(common));
    return false;
  }
  return true;
}

QString ConfigSwitch::commonTarget() const {
  const QString& folder = folders_.programFolder;
  return folders_.isWritable && folders_.isWritable(folder) ? folder : QString();
}

void ConfigSwitch::useFolder(const QString& folder) {
  if (isFolder(folder) && folder != folders_.programFolder) {
    DataFolders::use(s_, folder);
  } else {
    s_.MyAppDataPath = folders_.programFolder;
    s_.IniFilePath = folders_.programFolder + DataFolders::IniFileName.toString();
  }
}

bool ConfigSwitch::deleteFolder(const QString& folder) {
  const bool removed = platform::withLongPathRetry([&folder](bool) {
                         return platform::removeTree(toNativePath(folder).constData());
                       }).ok();
  if (!removed)
    user_.errorMessage(kLeftBehind.in(s_.LangNum));
  return removed;
}
