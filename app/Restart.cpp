#include "Restart.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstring>

namespace Restart {

bool requested(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], kFlag) == 0)
      return true;
  }
  return false;
}

QStringList argumentsFor(const QStringList& ownArguments) {
  const QString flag = QString::fromLatin1(kFlag);
  QStringList arguments{flag};
  for (const QString& argument : ownArguments.mid(1)) {
    if (argument != flag)
      arguments << argument;
  }
  return arguments;
}

bool startNewInstance() {
  return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                 argumentsFor(QCoreApplication::arguments()));
}

} // namespace Restart
