#pragma once

#include "StoreResult.h"

#include <QString>

#include <optional>

// The user's own choice of interface language for one program, kept apart
// from the settings folders so that it survives a switch between common and
// individual configuration. One entry per program, keyed by the full path of
// its executable, with the data "JPN" or "ENU". Read at start, where it
// overrides the ini file's Lang.
class LanguageChoice {
public:
  LanguageChoice(QString storeFile, QString programPath);

  // "Locales.json" beside the per-user data folder (not in it: its existence
  // decides the configuration). Empty when no home folder is known.
  static QString storeFileFor(const QString& perUserFolder);

  // 0 for "JPN", 1 for "ENU"; nothing when the store, the entry or any
  // other data is there.
  std::optional<int> read() const;
  // Sets this program's entry ("JPN" for 0, "ENU" for any other value), or
  // removes it for nothing; other programs' entries stay. The store is
  // written completely or not at all.
  StoreResult write(std::optional<int> langNum) const;

  const QString& storeFile() const { return storeFile_; }

private:
  QString storeFile_;
  QString programPath_;
};
