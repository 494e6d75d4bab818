#include "ListFileFormat.h"

#include <QStringDecoder>

QByteArray ListFileFormat::encode(const QStringList& entries) {
  QByteArray bytes("\xEF\xBB\xBF");
  for (const QString& entry : entries) {
    bytes += entry.toUtf8();
    bytes += "\r\n";
  }
  return bytes;
}

std::optional<QStringList> ListFileFormat::decode(const QByteArray& bytes) {
  // A byte-order mark names the encoding (and is dropped); without one the text is UTF-8.
  const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
  QStringDecoder decoder(encoding);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError())
    return std::nullopt;

  QStringList entries;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c != u'\r' && c != u'\n')
      continue;
    entries << text.mid(start, i - start);
    if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
      ++i;
    start = i + 1;
  }
  if (start < text.size())
    entries << text.mid(start); // the last line needs no line break
  return entries;
}
