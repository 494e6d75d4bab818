#pragma once

#include "UserPort.h"

#include <QTextStream>

// The user as the command line sees it: every message is a block on standard
// error; questions take their default answer, since nobody is asked.
class ConsoleUserPort : public UserPort {
public:
  explicit ConsoleUserPort(QTextStream& err)
      : err_(err) {}

  void message(const QString& text) override { print(text); }
  void errorMessage(const QString& text) override { print(text); }
  bool ask(const QString& text, bool yesIsDefault) override;
  void pumpEvents() override {}
  bool progress(int, int) override { return true; }

  int shown() const { return shown_; }

private:
  void print(const QString& text);

  QTextStream& err_;
  int shown_ = 0;
};
