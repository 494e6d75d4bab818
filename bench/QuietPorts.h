#pragma once

#include "PropertyCheckPort.h"
#include "UserPort.h"

#include <QStringList>

// Ports that answer at once: a benchmark measures the file work alone.
class QuietUserPort : public UserPort {
public:
  QStringList messages;

  void message(const QString& text) override { messages << text; }
  void errorMessage(const QString& text) override { messages << text; }
  bool ask(const QString& /*text*/, bool yesIsDefault) override { return yesIsDefault; }
  void pumpEvents() override {}
  bool progress(int /*done*/, int /*total*/) override { return true; }
};

class QuietPropertyPort : public PropertyCheckPort {
public:
  void filePropertyCheck(int /*bxNo*/, const QString& /*fileName*/) override {}
  bool propertyWindowExists() const override { return false; }
  void closePropertyWindow() override {}
};
