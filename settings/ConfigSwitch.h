#pragma once

#include "DataFolders.h"

#include <QString>

#include <functional>

class RestartSteps;
class UserPort;
struct TDropSettings;

// The switch between the common configuration (the settings every user of
// the machine shares) and the individual one (the per-user data folder),
// offered on a button of the About box. Which one is in use follows only
// from whether the per-user data folder exists.
class ConfigSwitch {
public:
  struct Folders {
    QString perUser;       // CMyAppDataPath
    QString common;        // the common data folder
    QString initial;       // the initial settings "Config" that come with the program
    QString programFolder; // ExeDirPath, ending in "/"
    std::function<bool(const QString& folder)> isWritable;

    static Folders of(const DataFolders::Environment& env);
  };

  ConfigSwitch(TDropSettings& settings, UserPort& user, Folders folders, RestartSteps& steps);

  // CNum 1: the common configuration is in use and the button offers the
  // individual one; 2: the other way round.
  void refresh();
  int CNum() const { return cNum_; }
  // The same Japanese captions in both languages.
  QString caption() const;
  // Button1: the switch that CNum offers.
  void click();

private:
  void toIndividual();
  void toCommon();
  // The settings files of the current configuration reach the common folder
  // completely, or the per-user folder must stay: false after the error.
  bool copyToCommon();
  // Where the common configuration lives without a common data folder: the
  // program folder, as at start; empty when it cannot be written.
  QString commonTarget() const;
  void useFolder(const QString& folder);
  bool deleteFolder(const QString& folder);

  TDropSettings& s_;
  UserPort& user_;
  Folders folders_;
  RestartSteps& steps_;
  int cNum_ = 0;
};
