#include "DroppedUrls.h"

#include "NativePath.h"
#include "UndecodableNames.h"

#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>

namespace {

// A file URL may name its machine; another machine's file would otherwise
// read as the local path "//host/...".
bool isOnThisMachine(const QUrl& url) {
  const QString host = url.host();
  return host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
         host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

// What one URL of a drag comes to: nothing we take, a path, or a name kept
// apart (its percent-encoded bytes).
struct Entry {
  enum class Kind { Skipped, Path, Undecodable } kind = Kind::Skipped;
  QString text;
};

Entry entryOf(const QUrl& url) {
  if (!url.isLocalFile() || !isOnThisMachine(url))
    return {};
  // QUrl::path() would read such bytes as replacement characters.
  const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
  const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
  const std::optional<QString> decoded =
      fromNativePath(std::string_view(bytes.constData(), size_t(bytes.size())));
  if (!decoded)
    return {Entry::Kind::Undecodable, QString::fromLatin1(encoded)};
  QString path = *decoded;
  // A relative path would name a file of the program's working folder; the
  // system would cut a name short at a NUL: either way another file.
  if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(u'\0')))
    return {};
  // A folder URL's trailing slash would leave an empty name.
  while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
    path.chop(1);
  return {Entry::Kind::Path, path};
}

} // namespace

DroppedUrls DroppedUrls::of(const QMimeData* mime) {
  DroppedUrls dropped;
  if (!mime || !mime->hasUrls())
    return dropped;
  for (const QUrl& url : mime->urls()) {
    Entry entry = entryOf(url);
    if (entry.kind == Entry::Kind::Path)
      dropped.paths << std::move(entry.text);
    else if (entry.kind == Entry::Kind::Undecodable)
      dropped.undecodable << std::move(entry.text);
  }
  return dropped;
}

bool DroppedUrls::anyIn(const QMimeData* mime) {
  if (!mime || !mime->hasUrls())
    return false;
  const QList<QUrl> urls = mime->urls();
  return std::any_of(urls.cbegin(), urls.cend(),
                     [](const QUrl& url) { return entryOf(url).kind != Entry::Kind::Skipped; });
}

QString DroppedUrls::undecodableMessage(int langNum) const {
  return UndecodableNames::message(undecodable, langNum);
}
