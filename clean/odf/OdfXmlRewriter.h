#pragma once

#include <QByteArray>
#include <QStringView>
#include <QXmlStreamAttributes>

// One start tag as the rewriter meets it. attributes may be changed; the
// element is written with what they hold then.
struct XmlElement {
  QStringView namespaceUri;
  QStringView name; // local name
  QXmlStreamAttributes attributes;
  qint64 ordinal = 0; // start tags before this one in the part
};

// What becomes of one element.
enum class XmlEdit {
  Keep,   // the element, its attributes as edited, and its content
  Drop,   // nothing of it
  Unwrap, // its content without the element itself
  Empty,  // the element and its attributes as edited, without content
};

class XmlRules {
public:
  virtual ~XmlRules() = default;
  virtual XmlEdit start(XmlElement& element) = 0;
  // The end of an element that start() kept.
  virtual void end(QStringView name) { Q_UNUSED(name); }
};

// The value of the attribute of this local name, whatever its namespace, as
// the inspection reads it.
QStringView localAttribute(const QXmlStreamAttributes& attributes, QStringView localName);
// The value of the attribute of this namespace and local name.
QStringView attributeValue(const QXmlStreamAttributes& attributes, QStringView namespaceUri,
                           QStringView localName);
// Removes every attribute of this namespace and local name.
void removeAttribute(QXmlStreamAttributes& attributes, QStringView namespaceUri,
                     QStringView localName);

// Writes the part again element by element through the rules: prefixes,
// namespace declarations, comments and processing instructions as they were.
// A document type declaration, an unknown entity, XML that is not well-formed
// or more elements than the inspection reads throw FormatError.
QByteArray rewriteXml(const QByteArray& xml, XmlRules& rules);
