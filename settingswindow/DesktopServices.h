#pragma once

#include "PanelEnvironment.h"
#include "TrayIcon.h"

#include <functional>
#include <memory>

class AppStore;
class DropJournal;
class PanelStore;
class PropertyCheckPort;
class QuestionPort;
class UserPort;
struct TDropSettings;

// What the settings window works with; the program supplies the real
// ones, tests their own.
struct DesktopServices {
  TDropSettings& settings;
  AppStore& store;
  PanelStore& panelStore;
  UserPort& user;
  QuestionPort& question;
  PanelEnvironment env;
  TrayIcon::Availability trayAvailable;
  // Installs the interface language of LangNum before any text is made.
  std::function<void(int langNum)> applyLanguage;
  // The property report of the drop zones (the property window in the
  // program); the settings window owns it for as long as it lives.
  std::function<std::unique_ptr<PropertyCheckPort>()> makePropertyCheck;
  // A drop has been handled: long-work feedback can go.
  std::function<void()> dropFinished;
  // Where the drops are recorded, for undo and history; none keeps no record.
  DropJournal* journal = nullptr;
};
