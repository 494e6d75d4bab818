#pragma once

#include "PanelEnvironment.h"
#include "TrayIcon.h"

#include <functional>

class AppStore;
class PanelDropPort;
class PanelStore;
class QuestionPort;
class UserPort;
struct TDropSettings;

// What the settings window works with; the program supplies the real
// ones, tests their own.
struct DesktopServices {
  TDropSettings& settings;
  AppStore& store;
  PanelStore& panelStore;
  PanelDropPort& drops;
  UserPort& user;
  QuestionPort& question;
  PanelEnvironment env;
  TrayIcon::Availability trayAvailable;
  // Installs the interface language of LangNum before any text is made.
  std::function<void(int langNum)> applyLanguage;
};
