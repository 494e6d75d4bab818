// The property report of a 200-page PDF, in the same run as the bare reader:
//  - through pdfinfo (the report's run, with its wait and line handling)
//    against a bare pdfinfo process with the same options on the same file;
//  - through the PDF library (the report's run) against a bare load of the
//    document and the nine reads.
// The report's run is the one of an open window or a command with several
// files: the sources exist already and pdfinfo's options have been asked
// once; that first question is timed on its own. CPU time counts the thread
// and its finished children. Each side keeps its best round; the order
// alternates so neither always runs on a warmer cache.

#include "BenchTimer.h"
#include "ClaimedSources.h"
#include "PdfInfoPath.h"
#include "PdfWriter.h"
#include "PropertyReport.h"
#include "QuietPorts.h"
#include "ReportSink.h"
#include "TDropSettings.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfLibraryReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <poppler-document.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int Pages = 200;

class CountingSink : public ReportSink {
public:
  int lines = 0;
  void appendLine(const QString&) override { ++lines; }
};

double childrenCpuMs() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  const auto ms = [](const timeval& tv) {
    return double(tv.tv_sec) * 1e3 + double(tv.tv_usec) / 1e3;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

Timing timed(const std::function<void()>& step) {
  const double children = childrenCpuMs();
  const Stopwatch watch;
  step();
  Timing t = watch.elapsed();
  t.cpuMs += childrenCpuMs() - children;
  return t;
}

[[noreturn]] void giveUp(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::exit(1);
}

// A report of the file through one PDF reader, as a window holds it.
class Report {
public:
  Report(const TDropSettings& settings, QuietUserPort& user, std::unique_ptr<PdfReader> reader)
      : user_(user)
      , report_(settings, user, sink_, ReportReaders::standard())
      , sources_(settings, {std::move(reader), nullptr, nullptr}) {
    report_.setDocumentSources(&sources_);
  }
  void run(const QString& file) {
    sink_.lines = 0;
    // Header, property block, file block: 25 lines when the run completes.
    if (!report_.UpdateFileSummary(file) || sink_.lines != 25 || !user_.messages.isEmpty())
      giveUp("the report did not complete");
  }

private:
  QuietUserPort& user_;
  CountingSink sink_;
  PropertyReport report_;
  ClaimedSources sources_;
};

void barePdfInfo(const QString& program, const QString& file) {
  QProcess process;
  process.start(program, {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                          QStringLiteral("-isodates"), file});
  if (!process.waitForFinished(30000) || process.exitCode() != 0 ||
      !process.readAllStandardOutput().contains("Title:"))
    giveUp("pdfinfo failed");
}

void bareLibrary(const QString& file) {
  const std::unique_ptr<poppler::document> doc(
      poppler::document::load_from_file(QFile::encodeName(file).toStdString()));
  if (!doc)
    giveUp("the library could not load the file");
  int major = 0;
  int minor = 0;
  doc->get_pdf_version(&major, &minor);
  std::size_t size = 0;
  for (const char* key :
       {"Author", "Title", "Subject", "Keywords", "Creator", "Producer", "CreationDate", "ModDate"})
    size += doc->info_key(key).size();
  if (size == 0)
    giveUp("the library read nothing");
}

void print(const char* name, const Timing& t) {
  std::printf("  %-34s %8.2f ms %8.2f ms\n", name, t.wallMs, t.cpuMs);
}

void compare(const char* title, int rounds, const char* oursName, const std::function<void()>& ours,
             const char* bareName, const std::function<void()>& bare) {
  const BestOfRounds r = alternatingRounds(
      rounds, [&] { return timed(ours); }, [&] { return timed(bare); });
  const Timing bo = r.ours, bb = r.baseline;
  std::printf("%s, best of %d rounds             wall        cpu\n", title, rounds);
  print(oursName, bo);
  print(bareName, bb);
  std::printf("  %-34s %8.2fx  %8.2fx\n", "ratio (goal <= 1.20x):", bo.wallMs / bb.wallMs,
              bo.cpuMs / bb.cpuMs);
}

} // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 41;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("report-200-pages.pdf"));
  {
    using PdfWriter::text;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) ||
        !out.write(PdfWriter::document({{"Title", text(QStringLiteral("Quarterly report"))},
                                        {"Author", text(QStringLiteral("Ann Lee"))},
                                        {"Creator", text(QStringLiteral("Word"))},
                                        {"Producer", text(QStringLiteral("Acrobat"))},
                                        {"CreationDate", "(D:20240305090507+09'00')"},
                                        {"ModDate", "(D:20240306101112Z)"}},
                                       Pages)))
      giveUp("cannot write the PDF");
  }
  const QString program = pdfInfoPath(QString());
  if (program.isEmpty())
    giveUp("pdfinfo (poppler-utils) is not on PATH");

  TDropSettings settings;
  QuietUserPort user;
  Report viaPdfInfo(settings, user, std::make_unique<PdfInfoReader>(program, settings, user));
  const Timing first = timed([&] { viaPdfInfo.run(file); });
  std::printf("first pdfinfo report, with the question of its options: %.2f ms wall\n",
              first.wallMs);
  compare(
      "report of a 200-page PDF through pdfinfo", rounds,
      "report (pdfinfo):", [&] { viaPdfInfo.run(file); },
      "bare pdfinfo process:", [&] { barePdfInfo(program, file); });

  Report viaLibrary(settings, user, std::make_unique<PdfLibraryReader>(settings));
  compare(
      "report of a 200-page PDF through the library", rounds * 10,
      "report (library):", [&] { viaLibrary.run(file); },
      "bare load and nine reads:", [&] { bareLibrary(file); });
  return 0;
}
