/*
 * Reads a PDF's XMP packet with a streaming XML reader and turns it into findings. XmpWalker keeps
 * a stack of prefixed element names and files each text run and attribute under the nearest named
 * element outside rdf. Inside xmpMM:History it instead gathers the stEvt fields of each rdf:li
 * into one line per event. findInPdfXmp reads the catalog's /Metadata stream and turns any read or
 * parse error into an unreadable finding. Otherwise it reports creator, tool and producer only
 * where they differ from /Info, then the three document ids and the history.
 */
#include "PdfXmp.h"

#include "PdfData.h"
#include "findings/FindingBuilder.h"

#include <qpdf/QPDF.hh>

#include <QXmlStreamReader>

#include <exception>
#include <stdexcept>

namespace {

// MaxValues counts distinct keys in facts_.values, not values: once 1000 keys exist the walk
// stops, but values appended to existing keys are not counted.
constexpr int MaxHistory = 100;
constexpr int MaxValues = 1000;

// Prefixes come from the namespace URI, not from the packet's own declarations, so a packet
// binding dc to another prefix still yields "dc:creator"; an unknown URI gives an empty string.
QString prefixOf(QStringView uri) {
  static const QMap<QString, QString> prefixes{
      {QStringLiteral("http://purl.org/dc/elements/1.1/"), QStringLiteral("dc")},
      {QStringLiteral("http://ns.adobe.com/xap/1.0/"), QStringLiteral("xmp")},
      {QStringLiteral("http://ns.adobe.com/pdf/1.3/"), QStringLiteral("pdf")},
      {QStringLiteral("http://ns.adobe.com/xap/1.0/mm/"), QStringLiteral("xmpMM")},
      {QStringLiteral("http://ns.adobe.com/xap/1.0/sType/ResourceEvent#"), QStringLiteral("stEvt")},
      {QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#"), QStringLiteral("rdf")},
  };
  return prefixes.value(uri.toString());
}

// An element in an unknown namespace gets an empty name but is still pushed, so the stack depth
// keeps matching the XML nesting that end() and eventDepth_ rely on.
QString nameOf(QStringView uri, QStringView local) {
  const QString prefix = prefixOf(uri);
  return prefix.isEmpty() ? QString() : prefix + u':' + local.toString();
}

class XmpWalker {
public:
  explicit XmpWalker(const QByteArray& packet)
      : xml_(packet) {}

  // A parse error is only raised after the loop; if the MaxValues cap ends the walk first, a later
  // error in the packet is never seen.
  XmpFacts walk() {
    while (!xml_.atEnd() && facts_.values.size() < MaxValues) {
      xml_.readNext();
      if (xml_.isStartElement())
        start();
      else if (xml_.isEndElement())
        end();
      else if (xml_.isCharacters() && !xml_.isWhitespace())
        text(xml_.text().toString().trimmed());
    }
    if (xml_.hasError())
      throw std::runtime_error("XMP: " + xml_.errorString().toStdString());
    return facts_;
  }

private:
  // True when History is the current element or any ancestor; the stack is searched linearly on
  // each call.
  bool inHistory() const { return stack_.contains(QStringLiteral("xmpMM:History")); }

  void start() {
    const QString name = nameOf(xml_.namespaceUri(), xml_.name());
    stack_.append(name);
    // Any rdf:li under History opens a new event; its depth is the stack size after the push, so
    // end() can recognise that same element's end tag.
    if (inHistory() && name == QStringLiteral("rdf:li")) {
      event_.clear();
      eventDepth_ = stack_.size();
    }
    // Attributes in the rdf namespace (rdf:about, rdf:parseType) are structural and skipped; stEvt
    // fields written as attributes reach the current event through add().
    for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
      const QString key = nameOf(attribute.namespaceUri(), attribute.name());
      if (!key.isEmpty() && !key.startsWith(QStringLiteral("rdf:")))
        add(key, attribute.value().toString());
    }
  }

  void end() {
    // Compared before popping, so the match happens on the rdf:li's own end tag; an event with no
    // stEvt fields adds no line.
    if (eventDepth_ == stack_.size()) {
      if (facts_.history.size() < MaxHistory && !event_.isEmpty())
        facts_.history.append(event_.join(u' '));
      eventDepth_ = -1;
    }
    if (!stack_.isEmpty())
      stack_.removeLast();
  }

  // Walks up to the nearest element that is named and not rdf:, so text in
  // dc:creator/rdf:Seq/rdf:li is filed under "dc:creator"; text with no such ancestor is dropped.
  void text(const QString& value) {
    for (qsizetype i = stack_.size() - 1; i >= 0; --i) {
      if (!stack_[i].isEmpty() && !stack_[i].startsWith(QStringLiteral("rdf:"))) {
        add(stack_[i], value);
        return;
      }
    }
  }

  // eventDepth_ is -1 outside an event. stEvt fields go to the open event, other keys inside
  // History are dropped, and keys outside it accumulate, so two creators give a list of two.
  void add(const QString& key, const QString& value) {
    if (eventDepth_ > 0 && key.startsWith(QStringLiteral("stEvt:")))
      event_.append(value);
    else if (!inHistory())
      facts_.values[key].append(value);
  }

  QXmlStreamReader xml_;
  QStringList stack_;
  QStringList event_;
  qsizetype eventDepth_ = -1;
  XmpFacts facts_;
};

const FindingText XmpRisk{
    QStringLiteral("文書情報とは別に XMP メタデータにも記録されています"),
    QStringLiteral("Kept in the XMP metadata, apart from the document information")};

// Several XMP values are joined with "; " before comparing, so creators "A" and "B" give "A; B",
// which differs from an /Author of "A". A key absent on both sides compares as two empty strings
// and adds nothing.
void findDiffering(const XmpFacts& facts, const QMap<QString, QString>& info, const QString& key,
                   const QString& infoKey, const FindingText& what, QList<Finding>& findings) {
  const QString value = facts.values.value(key).join(QStringLiteral("; "));
  if (value != info.value(infoKey))
    addFinding(findings, FindingCategory::Property, what, value, QStringLiteral("/Metadata ") + key,
               XmpRisk);
}

} // namespace

XmpFacts readXmp(const QByteArray& packet) {
  return XmpWalker(packet).walk();
}

void findInPdfXmp(QPDF& pdf, QList<Finding>& findings) {
  // A missing or non-stream /Metadata entry produces no findings at all.
  QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
  if (!metadata.isStream())
    return;
  XmpFacts facts;
  try {
    facts = readXmp(cappedStreamData(metadata));
  } catch (const std::exception& e) {
    findings.append(
        unreadableFinding(QString::fromStdString(e.what()), QStringLiteral("/Metadata")));
    return;
  }
  const QMap<QString, QString> info = infoValues(pdf);
  findDiffering(facts, info, QStringLiteral("dc:creator"), QStringLiteral("/Author"),
                {QStringLiteral("作成者 (XMP)"), QStringLiteral("Creator (XMP)")}, findings);
  findDiffering(facts, info, QStringLiteral("xmp:CreatorTool"), QStringLiteral("/Creator"),
                {QStringLiteral("作成ツール (XMP)"), QStringLiteral("Creator tool (XMP)")},
                findings);
  findDiffering(facts, info, QStringLiteral("pdf:Producer"), QStringLiteral("/Producer"),
                {QStringLiteral("PDF 変換ツール (XMP)"), QStringLiteral("Producer (XMP)")},
                findings);
  // One call per id key; each passes that key's values joined with "; ", empty when the packet
  // lacks the key.
  for (const char* id : {"xmpMM:DocumentID", "xmpMM:InstanceID", "xmpMM:OriginalDocumentID"}) {
    const QString key = QString::fromLatin1(id);
    addFinding(findings, FindingCategory::Identifier,
               {QStringLiteral("文書 ID (XMP)"), QStringLiteral("Document id (XMP)")},
               facts.values.value(key).join(QStringLiteral("; ")),
               QStringLiteral("/Metadata ") + key,
               {QStringLiteral("同じ原本から作られたファイルどうしを結び付けられます"),
                QStringLiteral("Ties together files made from the same original")});
  }
  addFinding(findings, FindingCategory::Revision,
             {QStringLiteral("編集履歴 (XMP)"), QStringLiteral("Editing history (XMP)")},
             facts.history.join(QStringLiteral("; ")), QStringLiteral("/Metadata xmpMM:History"),
             {QStringLiteral("いつ、どのツールで編集されたかが分かります"),
              QStringLiteral("Shows when and with which programs the file was edited")},
             int(facts.history.size()));
}
