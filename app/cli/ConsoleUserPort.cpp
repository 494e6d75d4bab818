#include "ConsoleUserPort.h"

void ConsoleUserPort::print(const QString& text) {
  QString block = text;
  block.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  if (shown_ > 0)
    err_ << '\n';
  err_ << block << '\n';
  err_.flush();
  ++shown_;
}

bool ConsoleUserPort::ask(const QString& text, bool yesIsDefault) {
  print(text);
  return yesIsDefault;
}
