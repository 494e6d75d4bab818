#pragma once

#include "AppStore.h"
#include "DataFolders.h"
#include "LanguageChoice.h"

#include <optional>

// The settings record in the ini file and the list files of the data folder
// that the environment resolves to.
class IniAppStore : public AppStore {
public:
  // The language choice, when given, overrides the ini file's Lang at load.
  explicit IniAppStore(DataFolders::Environment environment,
                       std::optional<LanguageChoice> language = std::nullopt)
      : environment_(std::move(environment))
      , language_(std::move(language)) {}

  void load(TDropSettings& settings) override;
  QString saveAtClose(TDropSettings& settings) override;
  QString saveAtHide(TDropSettings& settings) override;
  QString saveWindowFlag(TDropSettings& settings, int k) override;

private:
  DataFolders::Environment environment_;
  std::optional<LanguageChoice> language_;
};
