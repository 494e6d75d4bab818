#include "JournalLocation.h"

#include <QDir>

namespace JournalLocation {

QString file() {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (!QDir::isAbsolutePath(state))
    state = QDir::homePath() + QStringLiteral("/.local/state");
  return state + QStringLiteral("/tessaly/journal.sqlite");
}

} // namespace JournalLocation
