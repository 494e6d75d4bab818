#pragma once

#include "TDropSettings.h"

#include <QString>

#include <optional>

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
    // The user's message locale; a first start takes its interface language
    // from it. Unknown: the initial settings' language stays.
    std::optional<QString> messagesLocale;

    static Environment ofProcess();
  };

  static constexpr QStringView SubFolder = u"Orvanti/Brisken(x64)";
  static constexpr QStringView IniFileName = u"tessaly.ini";

  // Empty when no home folder is known.
  static QString perUserFolder(const Environment& env);
  static QString commonFolder(const Environment& env);
  // The initial settings that come with the program ("Config").
  static QString initialFolder(const Environment& env);

  // Fills ExeDirPath, MyAppDataPath and IniFilePath, first match wins: the
  // per-user folder, the common folder, the program folder when an ini file
  // is already there (a portable copy); else this is the user's first start,
  // and the per-user folder is made from the initial settings, in the
  // language of the user's locale.
  static void resolve(TDropSettings& settings, const Environment& env);
  // Takes the folder as the data folder, with the ini file in it.
  static void use(TDropSettings& settings, const QString& folder);
};
