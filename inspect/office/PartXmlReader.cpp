#include "PartXmlReader.h"

#include "FormatError.h"

#include <optional>

namespace {

thread_local std::optional<QXmlStreamReader> sharedParser;
thread_local bool parserInUse = false;

QXmlStreamReader& parser() {
  if (!sharedParser)
    sharedParser.emplace();
  return *sharedParser;
}

} // namespace

PartXmlReader::PartXmlReader(const QByteArray& xml)
    : xml_(parser()) {
  Q_ASSERT(!parserInUse);
  parserInUse = true;
  xml_.clear();
  xml_.addData(xml);
}

PartXmlReader::~PartXmlReader() {
  // Qt's parser keeps the namespace declarations of elements still open
  // through clear(): a part not read cleanly to its end would make the
  // shared parser grow for good, so it is replaced instead.
  if (xml_.hasError() || !xml_.atEnd())
    sharedParser.reset();
  else
    xml_.clear();
  parserInUse = false;
}

bool PartXmlReader::nextChild() {
  while (!xml_.atEnd()) {
    const QXmlStreamReader::TokenType token = advance();
    if (token == QXmlStreamReader::StartElement)
      return true;
    if (token == QXmlStreamReader::EndElement)
      return false;
  }
  check();
  return false;
}

QString PartXmlReader::text() {
  QString text = xml_.readElementText(QXmlStreamReader::IncludeChildElements);
  check();
  return text;
}

void PartXmlReader::skip() {
  xml_.skipCurrentElement();
  check();
}

void PartXmlReader::finish() {
  while (!xml_.atEnd())
    advance();
  check();
}

QStringView PartXmlReader::attribute(QLatin1StringView name) const {
  return xml_.attributes().value(name);
}

QXmlStreamReader::TokenType PartXmlReader::advance() {
  const QXmlStreamReader::TokenType token = xml_.readNext();
  if (token == QXmlStreamReader::DTD)
    throw FormatError("document type declaration in a package part");
  return token;
}

void PartXmlReader::check() const {
  if (xml_.hasError())
    throw FormatError("package part is not well-formed XML");
}
