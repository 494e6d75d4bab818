#include "ThemeSwitch.h"

#include "BilingualText.h"
#include "ListFiles.h"
#include "RestartSteps.h"
#include "TDropSettings.h"
#include "UserPort.h"

void ThemeSwitch::run(int styleNum) {
  static constexpr BilingualText kRestart{u"スタイル変更を有効にするためプログラムを再起動します",
                                          u"Restart the program for style changes to take effect"};
  user_.message(kRestart.in(s_.LangNum));
  s_.StyleNum = styleNum;
  s_.ModeChgFlg = true;
  if (!steps_.hideAndSave())
    return;
  if (!steps_.maySave()) {
    steps_.restart();
    return;
  }
  // Saved otherwise only at close, which a restart skips.
  if (const StoreResult saved = ListFiles::save(s_, ListFiles::List::FooterAddition); !saved) {
    user_.errorMessage(saved.message(s_.LangNum));
    return;
  }
  steps_.restart();
}
