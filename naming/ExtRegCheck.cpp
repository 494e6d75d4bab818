#include "ExtRegCheck.h"

#include <QMimeDatabase>

bool ExtRegCheck(const QString& ext) {
  if (ext.size() < 2 || !ext.startsWith(QLatin1Char('.')))
    return false;
  const QString glob = QLatin1Char('*') + ext;
  // The database matches a sample name with its own case rules; keep only
  // types that name the extension itself, not some other pattern.
  const QMimeDatabase db;
  const QList<QMimeType> types = db.mimeTypesForFileName(QLatin1Char('x') + ext);
  for (const QMimeType& type : types) {
    for (const QString& pattern : type.globPatterns()) {
      if (pattern.compare(glob, Qt::CaseInsensitive) == 0)
        return true;
    }
  }
  return false;
}
