#pragma once

#include "TDropSettings.h"

#include <QString>

#include <functional>

// Where the settings live. The per-user folder stands for the individual
// configuration, the common folder (or the program folder) for the common one.
class DataFolders {
public:
  // What the resolution looks at, so that tests can set it up freely.
  struct Environment {
    QString xdgConfigHome;
    QString xdgConfigDirs;
    QString home;
    QString exeDirPath; // the executable's folder, ending in "/"
    std::function<bool(const QString& folder)> isWritable;

    static Environment ofProcess();
  };

  static constexpr QStringView SubFolder = u"Orvanti/Brisken(x64)";
  static constexpr QStringView IniFileName = u"tessaly.ini";

  // Empty when no home folder is known.
  static QString perUserFolder(const Environment& env);
  static QString commonFolder(const Environment& env);

  // Fills ExeDirPath, MyAppDataPath and IniFilePath, first match wins: the
  // per-user folder, the common folder, the program folder while it is
  // writable; else the per-user folder is created and used.
  static void resolve(TDropSettings& settings, const Environment& env);
  // Takes the folder as the data folder, with the ini file in it.
  static void use(TDropSettings& settings, const QString& folder);
};
