#include "LanguageSwitch.h"

#include "BilingualText.h"
#include "LanguageChoice.h"
#include "ListFiles.h"
#include "RestartSteps.h"
#include "TDropSettings.h"
#include "UserPort.h"

#include <optional>

namespace {

// Shown in the language being left.
const QString kToJapanese =
    QStringLiteral("Restart the program for the language change to take effect");
const QString kToEnglish = QStringLiteral("言語変更を有効にするためプログラムを再起動します");

} // namespace

void LanguageSwitch::run(int target) {
  if (s_.LangNum == target)
    return;
  const int oldLangNum = s_.LangNum;
  const bool oldLangChg = s_.LangChg;
  const std::optional<int> oldChoice = choice_.read();
  // A store that cannot be written is passed over: the ini file still gets
  // the new Lang.
  (void)choice_.write(target);
  s_.LangNum = target;
  user_.message(target == 0 ? kToJapanese : kToEnglish);
  if (!steps_.maySave()) {
    s_.LangChg = true;
  } else if (!saveListsOf(oldLangNum)) {
    undo(oldLangNum, oldLangChg);
    if (oldChoice != target)
      (void)choice_.write(oldChoice);
    return;
  }
  s_.ModeChgFlg = true;
  if (steps_.hideAndSave())
    steps_.restart();
}

bool LanguageSwitch::saveListsOf(int langNum) {
  for (const ListFiles::List list : {ListFiles::List::Header, ListFiles::List::SpecialDeletion,
                                     ListFiles::List::FooterAddition}) {
    const StoreResult written = ListFiles::write(s_, list, langNum);
    if (!written) {
      user_.errorMessage(written.message(langNum));
      return false;
    }
    s_.LangChg = true;
  }
  return true;
}

void LanguageSwitch::undo(int oldLangNum, bool oldLangChg) {
  // The lists in memory still belong to the old language: with it back,
  // every later save writes them where they came from, so nothing is lost.
  s_.LangNum = oldLangNum;
  s_.LangChg = oldLangChg;
}
