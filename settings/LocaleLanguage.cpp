#include "LocaleLanguage.h"

#include <QtGlobal>

namespace LocaleLanguage {

int langNumFor(const QString& messagesLocale) {
  return messagesLocale.startsWith(QLatin1String("ja")) ? 0 : 1;
}

QString messagesLocaleOfProcess() {
  QString locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = qEnvironmentVariable(name);
    if (!locale.isEmpty())
      break;
  }
  // As for the system's own messages, LANGUAGE ("ja:en") comes first, except
  // in the plain C locale.
  const bool plain = locale.isEmpty() || locale == u"C" || locale == u"POSIX";
  const QString preferred = qEnvironmentVariable("LANGUAGE").section(u':', 0, 0);
  return plain || preferred.isEmpty() ? locale : preferred;
}

} // namespace LocaleLanguage
