#pragma once

#include <QStringView>

// The code page that stands for the system's ANSI code page: the one 8-bit
// text is read in when it declares none. It is the Windows code page of the
// user's locale; a locale that names no language (C, POSIX) gives the code
// page of the interface language, 932 for Japanese (LangNum 0).
int ansiCodePageOf(QStringView localeName, int langNum);

// The same for the locale of the user's character handling, as the
// environment names it (LC_ALL, else LC_CTYPE, else LANG).
int ansiCodePage(int langNum);
