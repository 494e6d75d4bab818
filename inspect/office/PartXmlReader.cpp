#include "PartXmlReader.h"

#include "FormatError.h"

namespace {

thread_local QXmlStreamReader sharedParser;
thread_local bool parserInUse = false;

} // namespace

PartXmlReader::PartXmlReader(const QByteArray& xml)
    : xml_(sharedParser) {
  Q_ASSERT(!parserInUse);
  parserInUse = true;
  xml_.clear();
  xml_.addData(xml);
}

PartXmlReader::~PartXmlReader() {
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
