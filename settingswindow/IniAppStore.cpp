/*
 * Connects IniStore to the AppStore interface. load first resolves the data folders from the
 * environment and then reads the ini file. A language choice, when one is given, takes the place
 * of the stored language. Each save checks its own flag and the read-only guard before an IniStore
 * is built, and its result comes back as text in the settings' language.
 */
#include "IniAppStore.h"

#include "IniStore.h"

namespace {
QString errorText(const StoreResult& result, const TDropSettings& settings) {
  return result ? QString() : result.message(settings.LangNum);
}
} // namespace

void IniAppStore::load(TDropSettings& settings) {
  DataFolders::resolve(settings, environment_);
  IniStore(settings).load(language_ ? language_->read() : std::nullopt);
}

QString IniAppStore::saveAtClose(TDropSettings& settings) {
  // An empty text means the same as success: it comes back when the close save is turned off or
  // the guard refuses, and nothing is written then.
  if (!settings.common_ConfigFlg || !readOnlyCommon_.allowSave(settings))
    return QString();
  return errorText(IniStore(settings).saveAtClose(), settings);
}

QString IniAppStore::saveAtHide(TDropSettings& settings) {
  if (!settings.ModeChgFlg || !readOnlyCommon_.allowSave(settings))
    return QString();
  return errorText(IniStore(settings).saveAtHide(), settings);
}

QString IniAppStore::saveWindowFlag(TDropSettings& settings, int k) {
  if (!readOnlyCommon_.allowSave(settings))
    return QString();
  // The int from the AppStore interface is cast straight to IniStore::WindowFlag.
  return errorText(IniStore(settings).saveWindowFlag(static_cast<IniStore::WindowFlag>(k)),
                   settings);
}
