#include "ExtSplit.h"

#include "ExtRegCheck.h"
#include "StrClassCheck.h"

ExtSplit::ExtSplit(const QString& name)
    : base(name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot < 0)
    return;
  const QStringView found = QStringView(name).sliced(dot);
  if (found.size() > 1 && StrClassCheck(3, found.sliced(1)) && ExtRegCheck(found)) {
    base = name.left(dot);
    ext = found.toString();
  }
}
