#include "NamePath.h"

NamePath NamePath::split(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return {path.left(slash + 1), path.mid(slash + 1)};
}

bool isSingleComponent(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0'));
}
