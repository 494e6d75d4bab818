/*
 * Streams one XML part from QXmlStreamReader into a QXmlStreamWriter over an in-memory buffer,
 * asking an XmlRules object what becomes of each start tag. Rewrite keeps three pieces of state: a
 * stack of the edits of open elements the rules saw, a count of open elements being skipped under
 * a dropped or emptied one, and a stack of namespace declarations from unwrapped elements. Those
 * declarations are written again on each start tag written below them. Rules see no element inside
 * a dropped or emptied one. rules.end() follows only for elements that were kept, unwrapped or
 * emptied. The attribute helpers let rules read and edit an element's attributes.
 */
#include "OdfXmlRewriter.h"

#include "FormatError.h"
#include "findings/XmlScanner.h"

#include <QBuffer>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

class Rewrite {
public:
  Rewrite(const QByteArray& xml, XmlRules& rules)
      : reader_(xml)
      , rules_(rules) {
    buffer_.open(QIODevice::WriteOnly);
    writer_.setDevice(&buffer_);
  }

  QByteArray run() {
    while (!reader_.atEnd()) {
      reader_.readNext();
      step();
    }
    // On malformed input atEnd() turns true, which ends the loop; the throw means nothing partial
    // is returned.
    if (reader_.hasError())
      throw FormatError(reader_.errorString().toStdString());
    return buffer_.data();
  }

private:
  void step() {
    switch (reader_.tokenType()) {
    case QXmlStreamReader::StartDocument:
      writer_.writeStartDocument();
      break;
    case QXmlStreamReader::DTD:
    case QXmlStreamReader::EntityReference:
      throw FormatError("document type declarations are not read");
    case QXmlStreamReader::StartElement:
      startElement();
      break;
    case QXmlStreamReader::EndElement:
      endElement();
      break;
    default:
      if (skipDepth_ == 0)
        copyOther();
    }
  }

  void startElement() {
    // Counted before the skip check, so elements inside dropped ones count too. Each ordinal is
    // therefore the number of start tags before it in the whole part, as a separate pass over all
    // tags would count them.
    if (++elements_ > XmlScanner::kMaxElements)
      throw FormatError("too many XML elements");
    if (skipDepth_ > 0) {
      ++skipDepth_;
      return;
    }
    XmlElement element{reader_.namespaceUri(), reader_.name(), reader_.attributes(), elements_ - 1};
    const XmlEdit edit = rules_.start(element);
    edits_.push_back(edit);
    if (edit == XmlEdit::Drop) {
      // A dropped element leaves no edit on the stack and gets no end() call, so rules that count
      // depth must undo their own count.
      skipDepth_ = 1;
      edits_.pop_back();
      return;
    }
    if (edit == XmlEdit::Unwrap) {
      unwrapped_.push_back(reader_.namespaceDeclarations());
      return;
    }
    writeStart(element.attributes);
    // Empty closes the start tag at once and skips the subtree. Its own end tag later reaches
    // closeRules through the skip path in endElement().
    if (edit == XmlEdit::Empty) {
      writer_.writeEndElement();
      skipDepth_ = 1;
    }
  }

  void endElement() {
    if (skipDepth_ > 0) {
      // The end of an emptied element closes its rules too.
      if (--skipDepth_ == 0 && !edits_.empty() && edits_.back() == XmlEdit::Empty)
        closeRules();
      return;
    }
    if (edits_.back() != XmlEdit::Unwrap)
      writer_.writeEndElement();
    closeRules();
  }

  void closeRules() {
    if (edits_.back() == XmlEdit::Unwrap)
      unwrapped_.pop_back();
    edits_.pop_back();
    rules_.end(reader_.name());
  }

  void writeStart(const QXmlStreamAttributes& attributes) {
    writer_.writeStartElement(reader_.qualifiedName().toString());
    // What an unwrapped element declared, its content may still use.
    QSet<QStringView> declared;
    writeNamespaces(reader_.namespaceDeclarations(), declared);
    for (auto level = unwrapped_.rbegin(); level != unwrapped_.rend(); ++level)
      writeNamespaces(*level, declared);
    for (const QXmlStreamAttribute& attribute : attributes)
      writer_.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
  }

  void writeNamespaces(const QXmlStreamNamespaceDeclarations& declarations,
                       QSet<QStringView>& declared) {
    for (const QXmlStreamNamespaceDeclaration& ns : declarations) {
      if (declared.contains(ns.prefix()))
        continue;
      declared.insert(ns.prefix());
      // An empty prefix is the default namespace, written as plain xmlns.
      writer_.writeAttribute(ns.prefix().isEmpty()
                                 ? QStringLiteral("xmlns")
                                 : QStringLiteral("xmlns:") + ns.prefix().toString(),
                             ns.namespaceUri().toString());
    }
  }

  void copyOther() {
    switch (reader_.tokenType()) {
    case QXmlStreamReader::Characters:
      if (reader_.isCDATA())
        writer_.writeCDATA(reader_.text().toString());
      else
        writer_.writeCharacters(reader_.text().toString());
      break;
    case QXmlStreamReader::Comment:
      writer_.writeComment(reader_.text().toString());
      break;
    case QXmlStreamReader::ProcessingInstruction:
      writer_.writeProcessingInstruction(reader_.processingInstructionTarget().toString(),
                                         reader_.processingInstructionData().toString());
      break;
    case QXmlStreamReader::EndDocument:
      writer_.writeEndDocument();
      break;
    default:
      break;
    }
  }

  QXmlStreamReader reader_;
  XmlRules& rules_;
  QBuffer buffer_;
  QXmlStreamWriter writer_;
  std::vector<XmlEdit> edits_;                             // of the open elements the rules saw
  std::vector<QXmlStreamNamespaceDeclarations> unwrapped_; // of the open unwrapped elements
  // Open elements from a dropped or emptied one down; zero means tokens are copied.
  int skipDepth_ = 0;
  qint64 elements_ = 0;
};

} // namespace

// The first matching attribute in order wins. No match gives a null view, which compares equal to
// an empty string.
QStringView localAttribute(const QXmlStreamAttributes& attributes, QStringView localName) {
  for (const QXmlStreamAttribute& attribute : attributes)
    if (attribute.name() == localName)
      return attribute.value();
  return {};
}

QStringView attributeValue(const QXmlStreamAttributes& attributes, QStringView namespaceUri,
                           QStringView localName) {
  for (const QXmlStreamAttribute& attribute : attributes)
    if (attribute.namespaceUri() == namespaceUri && attribute.name() == localName)
      return attribute.value();
  return {};
}

void removeAttribute(QXmlStreamAttributes& attributes, QStringView namespaceUri,
                     QStringView localName) {
  attributes.removeIf([&](const QXmlStreamAttribute& attribute) {
    return attribute.namespaceUri() == namespaceUri && attribute.name() == localName;
  });
}

QByteArray rewriteXml(const QByteArray& xml, XmlRules& rules) {
  return Rewrite(xml, rules).run();
}
