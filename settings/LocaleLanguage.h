#pragma once

#include <QString>

// The interface language a new user's locale asks for.
namespace LocaleLanguage {

// LangNum for a message locale such as "ja_JP.UTF-8": 0 (Japanese) for
// Japanese, 1 (English) for any other, for "C" and for none.
int langNumFor(const QString& messagesLocale);
// The locale that decides messages: LC_ALL, else LC_MESSAGES, else LANG,
// the first one set and not empty; the first entry of LANGUAGE before them
// unless that locale is C, POSIX or none.
QString messagesLocaleOfProcess();

} // namespace LocaleLanguage
