#pragma once

#include "AppStore.h"
#include "DataFolders.h"

// The settings record in the ini file and the list files of the data folder
// that the environment resolves to.
class IniAppStore : public AppStore {
public:
  explicit IniAppStore(DataFolders::Environment environment)
      : environment_(std::move(environment)) {}

  void load(TDropSettings& settings) override;
  QString saveAtClose(TDropSettings& settings) override;
  QString saveAtHide(TDropSettings& settings) override;
  QString saveWindowFlag(TDropSettings& settings, int k) override;

private:
  DataFolders::Environment environment_;
};
