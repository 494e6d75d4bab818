#include "NumberingSuffix.h"

namespace NumberingSuffix {

bool endsWith(QStringView text) {
  if (text.size() < Length || text.at(text.size() - Length) != QLatin1Char('~'))
    return false;
  bool ok = false;
  (void)text.last(2).toInt(&ok, 10);
  return ok;
}

QString forCounter(int counter) {
  return QStringLiteral("~%1").arg(counter, 2, 10, QLatin1Char('0'));
}

} // namespace NumberingSuffix
