#pragma once

#include "StoreResult.h"
#include "TDropSettings.h"

#include <QString>
#include <QStringList>

// The three user lists in the data folder, one file per list and language.
class ListFiles {
public:
  enum class List { Header, SpecialDeletion, FooterAddition };

  // The file name for a language: any langNum but 0 is English.
  static QString fileName(List list, int langNum);
  static QString filePath(const TDropSettings& settings, List list, int langNum);

  // Loads at start; a file that cannot be read falls back without a message.
  // Header list: the slots take a copy, or keep what they hold.
  static void loadHeaderList(TDropSettings& settings);
  // Special-deletion list and footer-addition list, with the built-in
  // entries and the index reset as fallback; sets SpFtStr.
  static void loadDeletionAndFooterLists(TDropSettings& settings);

  // Writes one list under the current language, unless a language switch is
  // under way (LangChg), which skips it with success.
  static StoreResult save(const TDropSettings& settings, List list);
  // Writes one list under the given language whatever LangChg says: the
  // first step of a language switch.
  static StoreResult write(const TDropSettings& settings, List list, int langNum);

  static QString builtInDeletionEntry(int langNum);
  static QStringList builtInFooters();
  // Caption of the fourth deletion choice: the deletion string (SpFtStr)
  // with its length, or the bare built-in entry while FTR_StrNum names no entry.
  static QString deletionChoiceCaption(const TDropSettings& settings);

private:
  static const QStringList& entriesOf(const TDropSettings& settings, List list);
  static std::optional<QStringList> read(const TDropSettings& settings, List list);
};
