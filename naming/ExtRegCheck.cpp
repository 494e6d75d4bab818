#include "ExtRegCheck.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMimeDatabase>

#include <utility>

namespace {

bool askDatabase(QStringView ext) {
  const QString glob = QLatin1Char('*') + ext.toString();
  // The database matches a sample name with its own case rules; keep only
  // types that name the extension itself, not some other pattern.
  const QMimeDatabase db;
  const QList<QMimeType> types = db.mimeTypesForFileName(QLatin1Char('x') + ext.toString());
  for (const QMimeType& type : types) {
    for (const QString& pattern : type.globPatterns()) {
      if (pattern.compare(glob, Qt::CaseInsensitive) == 0)
        return true;
    }
  }
  return false;
}

} // namespace

bool ExtRegCheck(QStringView ext) {
  if (ext.size() < 2 || !ext.startsWith(QLatin1Char('.')))
    return false;
  // A drop of thousands of files asks about the same few extensions. Answers
  // are kept for a few seconds, so newly installed types still show up; the
  // program asks from one thread only.
  static QList<std::pair<QString, bool>> answers;
  static QDeadlineTimer freshUntil;
  if (freshUntil.hasExpired()) {
    answers.clear();
    freshUntil.setRemainingTime(5000);
  }
  for (const auto& [known, registered] : std::as_const(answers)) {
    if (known == ext)
      return registered;
  }
  const bool registered = askDatabase(ext);
  answers.append({ext.toString(), registered});
  return registered;
}
