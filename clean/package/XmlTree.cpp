/*
 * Parses an XML part into a tree of XmlNode elements and text nodes and writes that tree back as
 * UTF-8. Parsing keeps each element's qualified name and namespace declarations, merges adjacent
 * character data into one text node and drops comments and processing instructions. Writing puts
 * declarations before attributes and self-closes childless elements. The lookup helpers match
 * local names only, whatever the namespace.
 */
#include "XmlTree.h"

#include "FormatError.h"
#include "findings/XmlScanner.h"

#include <QXmlStreamReader>

XmlNode* XmlNode::child(QStringView localName) {
  for (XmlNode& node : children)
    if (node.is(localName))
      return &node;
  return nullptr;
}

// Shares the non-const search; the cast only lets it run, and nothing is changed.
const XmlNode* XmlNode::child(QStringView localName) const {
  return const_cast<XmlNode*>(this)->child(localName);
}

// Only the local name is compared, so the first attribute of that name in any namespace wins; an
// absent attribute and an empty one both give an empty string.
QString XmlNode::attribute(QStringView localName) const {
  for (const QXmlStreamAttribute& attribute : attributes)
    if (attribute.name() == localName)
      return attribute.value().toString();
  return {};
}

void XmlNode::removeAttribute(QStringView localName) {
  attributes.removeIf([&](const QXmlStreamAttribute& a) { return a.name() == localName; });
}

bool XmlNode::contains(QStringView localName) const {
  if (is(localName))
    return true;
  for (const XmlNode& node : children)
    if (!node.isText && node.contains(localName))
      return true;
  return false;
}

namespace {

XmlNode elementOf(const QXmlStreamReader& reader) {
  XmlNode node;
  node.qualifiedName = reader.qualifiedName().toString();
  node.namespaceUri = reader.namespaceUri().toString();
  node.name = reader.name().toString();
  node.namespaces = reader.namespaceDeclarations();
  node.attributes = reader.attributes();
  return node;
}

// The reader may deliver one run of text in several pieces, around entities or CDATA, so a piece
// is appended to a preceding text node instead of starting a new one.
void appendText(std::vector<XmlNode*>& open, QStringView text) {
  if (open.empty())
    return; // white space around the root
  std::vector<XmlNode>& children = open.back()->children;
  if (!children.empty() && children.back().isText) {
    children.back().text += text;
    return;
  }
  XmlNode node;
  node.isText = true;
  node.text = text.toString();
  children.push_back(std::move(node));
}

// &, < and > are always escaped; quote, tab and newline only in attributes, where a parser would
// end the value or turn the white space into spaces. A carriage return is always &#13;, since
// line-end handling would make it a newline. Example: a"b in an attribute becomes a&quot;b.
QString escaped(QStringView text, bool attribute) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
    case u'&':
      out += QStringLiteral("&amp;");
      break;
    case u'<':
      out += QStringLiteral("&lt;");
      break;
    case u'>':
      out += QStringLiteral("&gt;");
      break;
    case u'"':
      out += attribute ? QStringLiteral("&quot;") : QStringLiteral("\"");
      break;
    case u'\t':
      out += attribute ? QStringLiteral("&#9;") : QStringLiteral("\t");
      break;
    case u'\n':
      out += attribute ? QStringLiteral("&#10;") : QStringLiteral("\n");
      break;
    case u'\r':
      out += QStringLiteral("&#13;");
      break;
    default:
      out += c;
    }
  }
  return out;
}

void write(const XmlNode& node, QString& out) {
  if (node.isText) {
    out += escaped(node.text, false);
    return;
  }
  out += u'<' + node.qualifiedName;
  for (const QXmlStreamNamespaceDeclaration& ns : node.namespaces) {
    out += QStringLiteral(" xmlns");
    if (!ns.prefix().isEmpty())
      out += u':' + ns.prefix().toString();
    out += QStringLiteral("=\"") + escaped(ns.namespaceUri(), true) + u'"';
  }
  for (const QXmlStreamAttribute& attribute : node.attributes)
    out += u' ' + attribute.qualifiedName().toString() + QStringLiteral("=\"") +
           escaped(attribute.value(), true) + u'"';
  if (node.children.empty()) {
    out += QStringLiteral("/>");
    return;
  }
  out += u'>';
  for (const XmlNode& child : node.children)
    write(child, out);
  out += QStringLiteral("</") + node.qualifiedName + u'>';
}

} // namespace

XmlNode parseXml(const QByteArray& xml) {
  QXmlStreamReader reader(xml);
  XmlNode root;
  std::vector<XmlNode*> open;
  int elements = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::DTD:
      throw FormatError("XML part with a document type declaration");
    case QXmlStreamReader::StartElement:
      if (++elements > XmlScanner::kMaxElements)
        throw FormatError("XML part with more elements than a document has");
      // The check comes before the push, so open never holds more than kMaxXmlDepth elements.
      if (open.size() >= kMaxXmlDepth)
        throw FormatError("XML part nested deeper than a document is");
      if (open.empty()) {
        root = elementOf(reader);
        open.push_back(&root);
      } else {
        open.back()->children.push_back(elementOf(reader));
        open.push_back(&open.back()->children.back());
      }
      break;
    case QXmlStreamReader::EndElement:
      open.pop_back();
      break;
    case QXmlStreamReader::Characters:
      appendText(open, reader.text());
      break;
    default:
      break;
    }
  }
  if (reader.hasError())
    throw FormatError(reader.errorString().toStdString());
  if (elements == 0)
    throw FormatError("XML part without an element");
  return root;
}

QByteArray writeXml(const XmlNode& root) {
  QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
  write(root, out);
  return out.toUtf8();
}
