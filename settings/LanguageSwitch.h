#pragma once

class LanguageChoice;
class RestartSteps;
class UserPort;
struct TDropSettings;

// Lang0 and Lang1: the interface language changes with a restart. The lists
// in memory belong to the language being left and are saved under its file
// names; LangChg then keeps every later list save from writing them under
// the new language's names.
class LanguageSwitch {
public:
  LanguageSwitch(TDropSettings& settings, UserPort& user, const LanguageChoice& choice,
                 RestartSteps& steps)
      : s_(settings)
      , user_(user)
      , choice_(choice)
      , steps_(steps) {}

  // target 0 Japanese (Lang0), 1 English (Lang1); nothing happens when
  // LangNum is the target already.
  void run(int target);

private:
  // False after a list could not be written; the error has been shown.
  bool saveListsOf(int langNum);
  void undo(int oldLangNum, bool oldLangChg);

  TDropSettings& s_;
  UserPort& user_;
  const LanguageChoice& choice_;
  RestartSteps& steps_;
};
