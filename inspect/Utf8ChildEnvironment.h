#pragma once

#include "ChildProcess.h"

#include <QProcessEnvironment>

// The environment for a child program that reads file names (the office,
// pdfinfo). It maps names to bytes through its character type: under an
// ASCII one, or a locale the machine lacks, "表.ods" cannot be opened. The
// other categories stay the user's.
inline QProcessEnvironment withUtf8CharacterType(QProcessEnvironment env) {
  QString ctype = env.value(QStringLiteral("LC_ALL"));
  if (ctype.isEmpty())
    ctype = env.value(QStringLiteral("LC_CTYPE"));
  if (ctype.isEmpty())
    ctype = env.value(QStringLiteral("LANG"));
  if (!ctype.isEmpty() && platform::utf8CharacterType(ctype.toLocal8Bit().constData()))
    return env;
  // LC_ALL would hide LC_CTYPE: its value goes to LANG, below every category.
  if (env.contains(QStringLiteral("LC_ALL"))) {
    const QString all = env.value(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_ALL"));
    if (!all.isEmpty())
      env.insert(QStringLiteral("LANG"), all);
  }
  env.insert(QStringLiteral("LC_CTYPE"), QStringLiteral("C.UTF-8"));
  return env;
}
