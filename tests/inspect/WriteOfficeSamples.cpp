// Writes the seed corpus of the Office fuzz targets (tests/fuzz/make-seeds.sh):
// packages and legacy documents for the document reader, and the XML parts
// of the office-written samples and of written packages for the part readers.
#include "CompoundFileWriter.h"
#include "InspectionPackages.h"
#include "OfficePackageWriter.h"
#include "PropertySetWriter.h"
#include "office/ZipArchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// True only when the file opens and every byte is written; opening WriteOnly truncates a file left
// from an earlier run.
bool write(const QDir& dir, const QString& name, const QByteArray& data) {
  QFile file(dir.filePath(name));
  return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Parts under the name of their content, so that equal parts are kept once.
bool writePart(const QDir& dir, const QByteArray& data) {
  // The name is the first 16 hex digits of the SHA-1, so equal parts taken from different samples
  // land on one file.
  const QByteArray hash = QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex();
  return write(dir, QString::fromLatin1(hash.left(16)) + QStringLiteral(".xml"), data);
}

// The main stream's name alone decides which legacy document this becomes; the property sets are
// the same for all three.
QByteArray legacy(const QString& mainStream) {
  PropertySetWriter summary;
  summary.section(Fmtid::Summary, 932)
      .text8(2, QByteArray::fromHex("817594e98176"))
      .text8(4, "Author")
      .integer(9, PropertySetWriter::I4, 3)
      .fileTime(12, 133000000000000000)
      .wide(18, QStringLiteral("Writer"));
  PropertySetWriter docSummary;
  docSummary.section(Fmtid::DocSummary).text8(2, "Category").text8(15, "Company");
  return CompoundFileWriter()
      .addStream(mainStream, QByteArray(600, 'm'))
      .addStream(QStringLiteral("\005SummaryInformation"), summary.stream())
      .addStream(QStringLiteral("\005DocumentSummaryInformation"), docSummary.stream())
      .build();
}

QByteArray workbook() {
  OfficePackageWriter p;
  p.mainPart = QStringLiteral("xl/workbook.xml");
  p.mainType =
      QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
  // The relationship target is percent-encoded while the zip entry holds a real space, so a reader
  // must decode the target to find the core part.
  p.coreTarget = QStringLiteral("/meta/props%20core.xml");
  p.coreEntry = QStringLiteral("meta/props core.xml");
  return p.build();
}

bool writePackages(const QDir& dir) {
  return write(dir, QStringLiteral("written.docx"), OfficePackageWriter().build()) &&
         write(dir, QStringLiteral("written.xlsx"), workbook()) &&
         write(dir, QStringLiteral("written.doc"), legacy(QStringLiteral("WordDocument"))) &&
         write(dir, QStringLiteral("written.xls"), legacy(QStringLiteral("Workbook"))) &&
         write(dir, QStringLiteral("written.ppt"), legacy(QStringLiteral("PowerPoint Document")));
}

bool writeParts(const QDir& dir, const QDir& samples) {
  const OfficePackageWriter written;
  bool ok = writePart(dir, written.core) && writePart(dir, written.app) &&
            writePart(dir, written.relsXml()) && writePart(dir, written.contentTypesXml()) &&
            writePart(dir, "<!DOCTYPE t [<!ENTITY a \"b\">]><t>&a;</t>");
  const QStringList parts{QStringLiteral("docProps/core.xml"), QStringLiteral("docProps/app.xml"),
                          QStringLiteral("_rels/.rels"), QStringLiteral("[Content_Types].xml")};
  // Matches file names whose extension ends in x or m; a part a sample lacks is skipped, and once
  // a write fails, ok stays false and no later part is written.
  for (const QString& name : samples.entryList({QStringLiteral("*.*x"), QStringLiteral("*.*m")}))
    for (const QString& part : parts)
      if (const auto data = ZipArchive(samples.filePath(name)).read(part))
        ok = ok && writePart(dir, *data);
  return ok;
}

// The hand-made packages of the inspection tests, for its fuzz target.
bool writeInspectionPackages(const QDir& dir) {
  using namespace InspectionPackages;
  return write(dir, QStringLiteral("document.docx"), document(workbook())) &&
         write(dir, QStringLiteral("damaged.docx"), document(bare(), true)) &&
         write(dir, QStringLiteral("workbook.xlsx"), workbook()) &&
         write(dir, QStringLiteral("slides.pptx"), presentation());
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <corpus folder> <office samples folder>\n", argv[0]);
    return 2;
  }
  // Command-line paths are in the local 8-bit encoding.
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const QDir packages(out.filePath(QStringLiteral("office_package")));
  const QDir parts(out.filePath(QStringLiteral("office_xml")));
  QDir().mkpath(packages.path());
  const QDir findings(out.filePath(QStringLiteral("ooxml_findings")));
  QDir().mkpath(parts.path());
  QDir().mkpath(findings.path());
  // Exit code 2 means wrong usage, 1 a failed write; the && chain skips every group after the
  // first failure.
  return writePackages(packages) && writeParts(parts, QDir(QString::fromLocal8Bit(argv[2]))) &&
                 writeInspectionPackages(findings)
             ? 0
             : 1;
}
