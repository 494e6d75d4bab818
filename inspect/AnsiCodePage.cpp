#include "AnsiCodePage.h"

#include <QString>
#include <QtGlobal>

namespace {

constexpr int Western = 1252;
constexpr int Japanese = 932;

// "ja_JP.UTF-8@mod" → language "ja", territory "JP".
struct LocaleName {
  QStringView language;
  QStringView territory;
};

LocaleName splitLocale(QStringView name) {
  for (QChar end : {u'.', u'@'}) {
    const qsizetype at = name.indexOf(end);
    if (at >= 0)
      name = name.first(at);
  }
  const qsizetype separator = name.indexOf(u'_');
  if (separator < 0)
    return {name, {}};
  return {name.first(separator), name.sliced(separator + 1)};
}

int chineseCodePage(QStringView territory) {
  for (const char16_t* traditional : {u"TW", u"HK", u"MO"})
    if (territory.compare(QStringView(traditional), Qt::CaseInsensitive) == 0)
      return 950;
  return 936;
}

} // namespace

int ansiCodePageOf(QStringView localeName, int langNum) {
  const LocaleName locale = splitLocale(localeName);
  const QString language = locale.language.toString().toLower();
  if (language.isEmpty() || language == u"c" || language == u"posix")
    return langNum == 0 ? Japanese : Western;
  if (language == u"ja")
    return Japanese;
  if (language == u"zh")
    return chineseCodePage(locale.territory);
  if (language == u"ko")
    return 949;
  if (language == u"ru" || language == u"uk")
    return 1251;
  return Western;
}

int ansiCodePage(int langNum) {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const QString name = qEnvironmentVariable(variable);
    if (!name.isEmpty())
      return ansiCodePageOf(name, langNum);
  }
  return ansiCodePageOf(QStringView(), langNum);
}
