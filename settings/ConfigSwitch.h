#pragma once

#include "DataFolders.h"

#include <QString>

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
  // The common place gets the individual settings and the settings in
  // memory, all files of both languages, or stays as it was; the per-user
  // folder must stay unless this succeeds. False after the error.
  bool copyToCommon(const QString& target);
  bool writeCurrentSettings(const QString& folder) const;
  // Into the trash rather than deleted, so that the step can be undone.
  bool removeFolder(const QString& folder);

  TDropSettings& s_;
  UserPort& user_;
  Folders folders_;
  RestartSteps& steps_;
  int cNum_ = 0;
};
