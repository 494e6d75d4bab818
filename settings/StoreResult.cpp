#include "StoreResult.h"

#include "BilingualText.h"

QString StoreResult::message(int langNum) const {
  static constexpr BilingualText text{u"設定ファイルを保存できませんでした: %1\r\n%2",
                                      u"Could not save the settings file: %1\r\n%2"};
  return text.in(langNum).arg(filePath, QString::fromStdString(error.message()));
}
