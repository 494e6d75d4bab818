#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamNamespaceDeclarations>

#include <vector>

// One node of an XML part held whole in memory, so that a cleaner can move,
// unwrap and remove elements and write the part again with the prefixes and
// namespace declarations it had (markup compatibility names prefixes).
struct XmlNode {
  bool isText = false;
  QString text;          // the characters of a text node
  QString qualifiedName; // as written, with its prefix
  QString namespaceUri;
  QString name; // local name
  QXmlStreamNamespaceDeclarations namespaces;
  QXmlStreamAttributes attributes;
  std::vector<XmlNode> children;

  bool is(QStringView localName) const { return !isText && name == localName; }
  // The first child element of this local name; nullptr when none.
  XmlNode* child(QStringView localName);
  const XmlNode* child(QStringView localName) const;
  QString attribute(QStringView localName) const;
  void removeAttribute(QStringView localName);
  // Whether this element or one below it has this local name.
  bool contains(QStringView localName) const;
};

// Parts nested deeper than this are refused: no document nests so deep, and
// the cleaners walk the tree recursively.
constexpr int kMaxXmlDepth = 512;

// The root element of an XML part from an untrusted file. Refuses as the
// readers do (a document type declaration, XML that is not well-formed, too
// many elements) and beyond kMaxXmlDepth: throws FormatError. Comments and
// processing instructions are left out.
XmlNode parseXml(const QByteArray& xml);

// The part again, in UTF-8 with a standalone declaration.
QByteArray writeXml(const XmlNode& root);
