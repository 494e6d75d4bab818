// The property report of a .docx written by a real office, through the
// Office stand-in (the whole run: header lines, package, relationships,
// content types, both property parts, the property block and the file
// times), against the bare work of opening the zip and parsing its two
// property parts, 1,000 runs each, in the same process. Each side keeps its
// best round; the order alternates so neither always runs on a warmer cache.

#include "BenchTimer.h"
#include "DocumentSources.h"
#include "PropertyReport.h"
#include "QuietPorts.h"
#include "ReportSink.h"
#include "StandardSources.h"
#include "TDropSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Runs = 1000;

class CountingSink : public ReportSink {
public:
  qsizetype lines = 0;
  void appendLine(const QString& /*line*/) override { ++lines; }
};

// What any reader of the package must do at least: open the archive, inflate
// the two property parts and parse them.
qsizetype parsePart(zip_t* archive, const char* name) {
  zip_file_t* file = zip_fopen(archive, name, 0);
  if (!file)
    return -1;
  QByteArray data;
  char chunk[16384];
  for (zip_int64_t got; (got = zip_fread(file, chunk, sizeof chunk)) > 0;)
    data.append(chunk, static_cast<qsizetype>(got));
  zip_fclose(file);
  QXmlStreamReader xml(data);
  qsizetype elements = 0;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement)
      ++elements;
  return xml.hasError() ? -1 : elements;
}

Timing timeBare(const QByteArray& path) {
  const Stopwatch watch;
  for (int i = 0; i < Runs; ++i) {
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_RDONLY, &error);
    const bool ok = archive && parsePart(archive, "docProps/core.xml") > 0 &&
                    parsePart(archive, "docProps/app.xml") > 0;
    if (archive)
      zip_discard(archive);
    if (!ok) {
      std::fprintf(stderr, "the bare reading failed\n");
      std::exit(1);
    }
  }
  return watch.elapsed();
}

Timing timeReport(const QString& path) {
  TDropSettings settings;
  QuietUserPort user;
  CountingSink sink;
  PropertyReport report(settings, user, sink, ReportReaders::standard());
  const std::unique_ptr<DocumentSources> sources = standardDocumentSources(settings, user);
  report.setDocumentSources(sources.get());
  const Stopwatch watch;
  for (int i = 0; i < Runs; ++i)
    report.UpdateFileSummary(path);
  const Timing t = watch.elapsed();
  // Three header lines, the property block, the file block with its empty lines.
  if (!user.messages.isEmpty() || sink.lines != qsizetype{Runs} * 25) {
    std::fprintf(stderr, "the report did not complete: %lld lines\n",
                 static_cast<long long>(sink.lines));
    std::exit(1);
  }
  return t;
}

} // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QString path = QStringLiteral(TESSALY_SAMPLE_DOCX);
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;

  const BestOfRounds measured = alternatingRounds(
      rounds, [&] { return timeReport(path); }, [&] { return timeBare(QFile::encodeName(path)); });
  const Timing r = measured.ours, b = measured.baseline;
  std::printf(".docx property report, %d runs, best of %d rounds         wall        cpu\n", Runs,
              rounds);
  std::printf("  report through the stand-in:             %8.1f ms %8.1f ms\n", r.wallMs, r.cpuMs);
  std::printf("  bare: open the zip, parse the two parts: %8.1f ms %8.1f ms\n", b.wallMs, b.cpuMs);
  std::printf("  ratio (goal <= 1.50x):                   %8.2fx  %8.2fx\n", r.wallMs / b.wallMs,
              r.cpuMs / b.cpuMs);
  return 0;
}
