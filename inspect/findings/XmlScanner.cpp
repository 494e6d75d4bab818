/*
 * Wraps QXmlStreamReader so that callers see only start and end tags. next() skips text, comments
 * and processing instructions. It copies the attributes of each start tag so attribute() and
 * hasAttribute() can look them up by local name. It turns a DTD, too many elements, or a parse
 * error into FormatError. text() reads an element's whole content and leaves the reader at that
 * element's end tag, so the end tag is not reported by next().
 */
#include "XmlScanner.h"

#include "FormatError.h"

XmlScanner::XmlScanner(const QByteArray& xml)
    : xml_(xml) {}

bool XmlScanner::next() {
  while (!xml_.atEnd()) {
    const QXmlStreamReader::TokenType token = xml_.readNext();
    // A DTD is refused as soon as it appears, before any entity it declares can be expanded.
    if (token == QXmlStreamReader::DTD)
      throw FormatError("document type declaration in a package part");
    if (token == QXmlStreamReader::StartElement) {
      // The count covers every start tag that next() returns in this part. Elements read by text()
      // do not pass through here.
      if (++elements_ > kMaxElements)
        throw FormatError("more elements in a part than any document has");
      // attributes_ is only replaced at a start tag. At an end tag, attribute() still returns the
      // values of the last start tag.
      attributes_ = xml_.attributes();
      return true;
    }
    if (token == QXmlStreamReader::EndElement)
      return true;
  }
  // atEnd() is also true once the reader has stopped on an error. Without this check, a broken
  // part would look like it ended normally.
  check();
  return false;
}

QString XmlScanner::attribute(QStringView localName) const {
  for (const QXmlStreamAttribute& attribute : attributes_)
    if (attribute.name() == localName)
      return attribute.value().toString();
  return QString();
}

bool XmlScanner::hasAttribute(QStringView localName) const {
  for (const QXmlStreamAttribute& attribute : attributes_)
    if (attribute.name() == localName)
      return true;
  return false;
}

QString XmlScanner::text() {
  // IncludeChildElements gathers the text of nested elements too, such as the runs inside a
  // paragraph.
  QString text = xml_.readElementText(QXmlStreamReader::IncludeChildElements);
  check();
  return text;
}

void XmlScanner::check() const {
  if (xml_.hasError())
    throw FormatError("part is not well-formed XML");
}

bool isOn(QStringView value) {
  // An empty value counts as on, as for a missing val. A caller must test hasAttribute first
  // wherever a missing attribute should mean off.
  return value.isEmpty() || value == u"1" || value == u"true" || value == u"on";
}
