#include "Restart.h"

#include "LaunchArguments.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstring>

namespace Restart {

bool requested(int argc, char** argv) {
  // Past the zone option every argument is a path.
  for (int i = 1; i < argc && LaunchArguments::kZoneOption != argv[i]; ++i) {
    if (std::strcmp(argv[i], kFlag) == 0)
      return true;
  }
  return false;
}

QStringList argumentsFor(const QStringList& ownArguments) {
  const QString flag = QString::fromLatin1(kFlag);
  QStringList arguments{flag};
  const QString zoneOption = QString::fromLatin1(LaunchArguments::kZoneOption);
  for (const QString& argument : ownArguments.mid(1)) {
    if (argument == zoneOption)
      break;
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
