#pragma once

#include "MenuServices.h"
#include "RestartSteps.h"

#include <QObject>

#include <functional>

class DrpActions;
class QWidget;
class UserPort;
struct TDropSettings;

// The commands of the File and Help menus that end in a restart or leave the
// settings window: language, theme, help and the About box.
class MenuCommands : public QObject, public RestartSteps {
  Q_OBJECT
public:
  struct Window {
    QWidget* owner;
    std::function<bool()> hideAndSave;
    std::function<void()> restart;
    std::function<bool()> maySave; // none: always
  };

  MenuCommands(TDropSettings& settings, UserPort& user, DrpActions& actions, MenuServices services,
               Window window);

  void LangExecute(int langNum);
  void ThemeExecute(int styleNum);
  void HcontentsExecute();
  void Action1Execute();
  void AboutExecute();

  bool hideAndSave() override { return window_.hideAndSave(); }
  void restart() override { window_.restart(); }
  bool maySave() override { return !window_.maySave || window_.maySave(); }

private:
  // Language and theme are fixed for the life of the program: the check
  // marks show the ones in use, whatever a menu click or a switch that did
  // not reach its restart did to them.
  void showChoices();
  void openHelp(const QString& page);
  bool openUrl(const QUrl& url);

  TDropSettings& settings_;
  UserPort& user_;
  DrpActions& actions_;
  MenuServices services_;
  Window window_;
  const int langInUse_;
  const int styleInUse_;
};
