#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

// Walks the elements of one XML part of a package, for untrusted input.
// Document packages carry no DTD: one (and with it any entity declaration)
// ends the read like XML that is not well-formed, by throwing FormatError.
// Parts are read one after another: the walkers of a thread share one parser,
// which costs more to set up than a small part costs to read, so only one
// walker may live at a time.
class PartXmlReader {
public:
  explicit PartXmlReader(const QByteArray& xml);
  ~PartXmlReader();
  PartXmlReader(const PartXmlReader&) = delete;
  PartXmlReader& operator=(const PartXmlReader&) = delete;

  // Moves to the next child element of the current one (the first call: to
  // the root element); false when the current element ends instead.
  bool nextChild();
  // The text of the current element, that of its children included; moves
  // past its end.
  QString text();
  // Moves past the end of the current element.
  void skip();
  // Reads the rest of the part, so that damage behind the last element
  // needed is found as well.
  void finish();

  QStringView name() const { return xml_.name(); }
  QStringView namespaceUri() const { return xml_.namespaceUri(); }
  // Valid until the reader moves on.
  QStringView attribute(QLatin1StringView name) const;

private:
  QXmlStreamReader::TokenType advance();
  void check() const;

  QXmlStreamReader& xml_;
};
