#include "PartName.h"

#include <QByteArray>
#include <QList>

namespace {

// "scheme:" before any "/" makes the reference an absolute URI.
bool hasScheme(QStringView reference) {
  for (qsizetype i = 0; i < reference.size(); ++i) {
    const QChar c = reference[i];
    if (c == u':')
      return i > 0;
    if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'+' && c != u'-' && c != u'.')
      return false;
  }
  return false;
}

// Most references are plain paths that need no resolving.
bool isPlain(QStringView reference) {
  QChar previous = u'/';
  for (QChar c : reference) {
    if (c == u'%' || c == u'#' || (c == u'.' && previous == u'/') ||
        (c == u'/' && previous == u'/'))
      return false;
    previous = c;
  }
  return previous != u'/';
}

} // namespace

QString packagePartName(QStringView reference) {
  if (reference.startsWith(u'/') && isPlain(reference.sliced(1)))
    return reference.sliced(1).toString();
  const qsizetype end = reference.indexOf(u'#');
  reference = reference.first(end < 0 ? reference.size() : end);
  if (reference.isEmpty() || hasScheme(reference))
    return QString();
  if (isPlain(reference))
    return reference.toString();
  const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(reference.toUtf8()));
  QList<QStringView> segments;
  for (QStringView segment : QStringView(decoded).split(u'/')) {
    if (segment.isEmpty() || segment == u".")
      continue;
    if (segment == u"..") {
      if (segments.isEmpty())
        return QString();
      segments.removeLast();
      continue;
    }
    segments.append(segment);
  }
  QString name;
  for (QStringView segment : segments) {
    if (!name.isEmpty())
      name += u'/';
    name += segment;
  }
  return name;
}
