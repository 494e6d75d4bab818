#pragma once

#include "PropertyCheckPort.h"
#include "UserPort.h"

#include <QCoreApplication>
#include <QStringList>

// Ports that answer at once and never wait for a person; pending events run
// wherever the program lets them run, as they do in the program.
class QuietUserPort : public UserPort {
public:
  QStringList messages;

  void message(const QString& text) override { messages << text; }
  void errorMessage(const QString& text) override { messages << text; }
  bool ask(const QString& /*text*/, bool yesIsDefault) override { return yesIsDefault; }
  void pumpEvents() override { QCoreApplication::processEvents(); }
  bool progress(int /*done*/, int /*total*/) override { return true; }
};

class QuietPropertyPort : public PropertyCheckPort {
public:
  void filePropertyCheck(int /*bxNo*/, const QString& /*fileName*/) override {}
  bool propertyWindowExists() const override { return false; }
  void closePropertyWindow() override {}
};
