#pragma once

#include "AppStore.h"
#include "DataFolders.h"
#include "LanguageChoice.h"
#include "ReadOnlyCommon.h"

#include <optional>

// The settings record in the ini file and the list files of the data folder
// that the environment resolves to.
class IniAppStore : public AppStore {
public:
  // The language choice, when given, overrides the ini file's Lang at load.
  // The user, when given, is asked where common settings cannot be saved.
  explicit IniAppStore(DataFolders::Environment environment,
                       std::optional<LanguageChoice> language = std::nullopt,
                       UserPort* user = nullptr)
      : environment_(environment)
      , language_(std::move(language))
      , readOnlyCommon_(std::move(environment), user) {}

  void load(TDropSettings& settings) override;
  QString saveAtClose(TDropSettings& settings) override;
  QString saveAtHide(TDropSettings& settings) override;
  QString saveWindowFlag(TDropSettings& settings, int k) override;
  bool allowSave(TDropSettings& settings) override { return readOnlyCommon_.allowSave(settings); }

private:
  DataFolders::Environment environment_;
  std::optional<LanguageChoice> language_;
  ReadOnlyCommon readOnlyCommon_;
};
