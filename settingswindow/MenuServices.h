#pragma once

#include "ConfigSwitch.h"
#include "LanguageChoice.h"

#include <QUrl>

#include <functional>

// What the language, theme, help and About commands work with; the program
// supplies the user's own, tests their own.
struct MenuServices {
  LanguageChoice language{QString(), QString()};
  ConfigSwitch::Folders folders;
  // Hands a page or address to the desktop's default handler; false when
  // none took it. Empty: the desktop's own.
  std::function<bool(const QUrl&)> openUrl;
};
