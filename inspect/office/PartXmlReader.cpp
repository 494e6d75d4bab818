#include "PartXmlReader.h"

#include "FormatError.h"

PartXmlReader::PartXmlReader(const QByteArray& xml)
    : xml_(xml) {}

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

QString PartXmlReader::attribute(QLatin1StringView name) const {
  return xml_.attributes().value(name).toString();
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
