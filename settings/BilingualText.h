#pragma once

#include <QString>

// A user-visible text in both interface languages. The language is chosen by
// LangNum at the moment the text is shown: 0 Japanese, any other value English.
struct BilingualText {
  const char16_t* ja;
  const char16_t* en;

  QString in(int langNum) const { return QString::fromUtf16(langNum == 0 ? ja : en); }
};
