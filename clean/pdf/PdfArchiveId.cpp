/*
 * Reads the PDF/A part and conformance claim from a document's XMP stream and, for the copy,
 * replaces the XMP with a packet holding only that claim. The claim is looked for in the pdfaid
 * namespace, as elements or as attributes, and each value is checked before it is kept.
 */
#include "PdfArchiveId.h"

#include "findings/pdf/PdfData.h"

#include <qpdf/QPDF.hh>

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

const QString PdfaNamespace = QStringLiteral("http://www.aiim.org/pdfa/ns/id/");

void take(QStringView name, const QString& value, ArchiveId& id) {
  // Part must be one digit from 1 to 4 and conformance one letter, uppercased so "b" is kept as
  // "B"; other values are ignored, and a later valid value overwrites an earlier one.
  static const QRegularExpression part(QStringLiteral("^[1-4]$"));
  static const QRegularExpression level(QStringLiteral("^[A-Za-z]$"));
  if (name == u"part" && part.match(value).hasMatch())
    id.part = value;
  else if (name == u"conformance" && level.match(value).hasMatch())
    id.conformance = value.toUpper();
}

// The claim stands as elements or as attributes of rdf:Description.
ArchiveId readArchiveId(const QByteArray& packet) {
  ArchiveId id;
  QXmlStreamReader xml(packet);
  // Reading stops at the first XML error, keeping what was already taken; readElementText on an
  // element holding other elements raises such an error.
  while (!xml.atEnd() && !xml.hasError()) {
    if (xml.readNext() != QXmlStreamReader::StartElement)
      continue;
    for (const QXmlStreamAttribute& attribute : xml.attributes())
      if (attribute.namespaceUri() == PdfaNamespace)
        take(attribute.name(), attribute.value().toString().trimmed(), id);
    if (xml.namespaceUri() == PdfaNamespace) {
      const QString name = xml.name().toString();
      take(name, xml.readElementText().trimmed(), id);
    }
  }
  // Without a conformance level nothing is returned, even when a part was found.
  return id.conformance.isEmpty() ? ArchiveId{} : id;
}

} // namespace

ArchiveId archiveIdOf(QPDF& pdf) {
  QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
  if (!metadata.isStream())
    return {};
  try {
    return readArchiveId(cappedStreamData(metadata));
  } catch (const std::exception&) {
    return {};
  }
}

void setArchiveId(QPDF& pdf, const ArchiveId& id) {
  if (id.isEmpty())
    return;
  const QString packet =
      QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                     "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
                     "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                     "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"%1\">"
                     "<pdfaid:part>%2</pdfaid:part><pdfaid:conformance>%3</pdfaid:conformance>"
                     "</rdf:Description></rdf:RDF></x:xmpmeta>\n<?xpacket end=\"w\"?>")
          .arg(PdfaNamespace, id.part, id.conformance);
  QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, packet.toStdString());
  stream.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
  stream.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
  pdf.getRoot().replaceKey("/Metadata", stream);
}
