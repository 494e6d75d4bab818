#pragma once

#include <QString>

// Everything the core shows to the user or asks of the user goes through this
// port: the desktop program answers with Qt dialogs, the command line with
// the console, tests with a recorder.
class UserPort {
public:
  virtual ~UserPort() = default;
  virtual void message(const QString& text) = 0;      // modal OK box
  virtual void errorMessage(const QString& text) = 0; // OK box with the error icon
  virtual bool ask(const QString& text, bool yesIsDefault) = 0;
  // A question whose dialog may also be closed without either answer; where
  // nobody can dismiss it, the Yes/No answer of ask() stands.
  enum class Reply { Yes, No, Dismissed };
  virtual Reply question(const QString& text, bool yesIsDefault) {
    return ask(text, yesIsDefault) ? Reply::Yes : Reply::No;
  }
  virtual void pumpEvents() = 0; // let pending user-interface events run
  // Long work reports between steps; answering false asks it to stop.
  virtual bool progress(int done, int total) = 0;
};
