#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

// Walks the start and end tags of one XML part from an untrusted file. A
// document type declaration (and with it any entity), XML that is not
// well-formed, or more elements than kMaxElements throw FormatError.
class XmlScanner {
public:
  static constexpr int kMaxElements = 1'000'000;

  explicit XmlScanner(const QByteArray& xml);

  // Moves to the next start or end tag; false at the end of the part.
  bool next();
  bool isStart() const { return xml_.tokenType() == QXmlStreamReader::StartElement; }
  QStringView name() const { return xml_.name(); }
  bool is(QStringView localName) const { return isStart() && xml_.name() == localName; }
  bool ends(QStringView localName) const {
    return xml_.tokenType() == QXmlStreamReader::EndElement && xml_.name() == localName;
  }
  QStringView namespaceUri() const { return xml_.namespaceUri(); }
  // The attribute of this local name, whatever its namespace.
  QString attribute(QStringView localName) const;
  bool hasAttribute(QStringView localName) const;
  // The text of the current element and its children; moves past its end.
  QString text();
  const QXmlStreamAttributes& attributes() const { return attributes_; }

private:
  void check() const;

  QXmlStreamReader xml_;
  QXmlStreamAttributes attributes_;
  int elements_ = 0;
};

// Whether an OOXML on/off value is on ("1", "true", "on", or no value).
bool isOn(QStringView value);
