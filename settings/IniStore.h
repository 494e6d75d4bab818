#pragma once

#include "IniFile.h"
#include "ListFiles.h"
#include "StoreResult.h"
#include "TDropSettings.h"

#include <initializer_list>
#include <optional>

// Loads the settings record from the ini file at IniFilePath and writes it
// back. Every call opens the file afresh and keeps nothing of it.
class IniStore {
public:
  enum class WindowFlag { FormStyle = 1, FormSizeable = 2, FormTPMode = 3 };

  explicit IniStore(TDropSettings& settings)
      : s_(settings) {}

  // Fills the record and the three lists; reading never fails, anything
  // missing or unreadable gives the defaults. Needs the paths resolved.
  // The user's language choice, when there is one, overrides Lang before
  // anything language-dependent (the lists) is read.
  void load(std::optional<int> languageChoice = std::nullopt);

  // Full record and the three lists; only while common_ConfigFlg is set.
  // A file that cannot be written does not stop the others; the result is
  // the first failure.
  StoreResult saveAtClose();
  // After an edit (ModeChgFlg): the record without the two list indexes,
  // the header list and the special-deletion list, as saveAtClose.
  StoreResult saveAtHide();
  // One window-mode flag of section "Window", at once.
  StoreResult saveWindowFlag(WindowFlag flag);

private:
  void readWindow(const IniFile& ini);
  void readCondition(const IniFile& ini, std::optional<int> languageChoice);
  void applySlots(const IniFile& ini);
  void readFontAndFooter(const IniFile& ini);
  void readColors(const IniFile& ini);

  enum class ListIndexes { Include, Skip };
  StoreResult withLists(StoreResult result, std::initializer_list<ListFiles::List> lists) const;
  StoreResult writeRecord(ListIndexes indexes);
  void writeWindow(IniFile& ini) const;
  void writeCondition(IniFile& ini, ListIndexes indexes) const;
  void writeColors(IniFile& ini) const;

  TDropSettings& s_;
};
