#include "CopyLimit.h"

#include "BilingualText.h"
#include "TDropSettings.h"
#include "UserPort.h"

namespace {

constexpr BilingualText NotAWholeNumber{u"制限値には1以上の整数を入力してください",
                                        u"Please enter a whole number of 1 or more as the limit."};

} // namespace

std::optional<int> CopyLimit::parse(const QString& text) {
  bool ok = false;
  const qlonglong value = text.trimmed().toLongLong(&ok, 10);
  if (!ok || value < 1 || value > TDropSettings::MaxS_Mag)
    return std::nullopt;
  return static_cast<int>(value);
}

bool CopyLimit::apply(TDropSettings& settings, UserPort& user, const QString& text) {
  const std::optional<int> value = parse(text);
  if (!value) {
    user.errorMessage(NotAWholeNumber.in(settings.LangNum));
    return false;
  }
  settings.S_Mag = *value;
  settings.ModeChgFlg = true;
  return true;
}
