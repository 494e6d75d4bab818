// Ten OpenDocument reports through one office kept warm, against starting
// and terminating the office for every document (one bridge per document),
// on the same documents in the same run. Both include every office start and
// end they need. Peak memory: this process, and the largest office it ran.

#include "BenchTimer.h"
#include "ClaimedSources.h"
#include "PropertyReport.h"
#include "QuietPorts.h"
#include "ReportSink.h"
#include "TDropSettings.h"
#include "UnoOfficeBridge.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Documents = 10;

class CountingSink : public ReportSink {
public:
  int titles = 0;
  void appendLine(const QString& line) override {
    if (line.startsWith(QStringLiteral("  タイトル： 「秘」")))
      ++titles;
  }
};

// One report run per document through the given bridge; fails loudly when
// a document did not get its report.
void reportAll(const QStringList& files, TDropSettings& settings, QuietUserPort& user,
               std::unique_ptr<OfficeBridge> bridge) {
  CountingSink sink;
  ReportReaders readers{[](const QString&, ReportValues&, ReportSink&,
                           const std::function<void()>&) { return false; },
                        [](const QString&) { return TLinkFileInfo{}; }};
  PropertyReport report(settings, user, sink, readers);
  ClaimedSources sources(settings, {nullptr, nullptr, std::move(bridge)});
  report.setDocumentSources(&sources);
  for (const QString& file : files)
    report.UpdateFileSummary(file);
  if (sink.titles != files.size()) {
    std::fprintf(stderr, "a report failed: %s\n", qPrintable(user.messages.join(u'\n')));
    std::exit(1);
  }
}

double maxRssMb(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  // The office's user installation of the benchmark, set up by the warm-up.
  qputenv("XDG_CACHE_HOME", QByteArrayLiteral(TESSALY_BENCH_CACHE));
  QTemporaryDir dir;
  QStringList files;
  for (int i = 0; i < Documents; ++i) {
    files << dir.filePath(QStringLiteral("plan-%1.odt").arg(i));
    QFile::copy(QStringLiteral(TESSALY_OFFICE_SAMPLE), files.back());
  }
  TDropSettings settings;
  QuietUserPort user;
  reportAll({files.front()}, settings, user, std::make_unique<UnoOfficeBridge>(settings, user));

  const Stopwatch coldWatch;
  for (const QString& file : files)
    reportAll({file}, settings, user, std::make_unique<UnoOfficeBridge>(settings, user));
  const Timing cold = coldWatch.elapsed();

  const Stopwatch warmWatch;
  reportAll(files, settings, user, std::make_unique<UnoOfficeBridge>(settings, user));
  const Timing warm = warmWatch.elapsed();

  std::printf("%d OpenDocument reports, wall time:\n", Documents);
  std::printf("  one warm office:         %8.0f ms (%.0f ms a document)\n", warm.wallMs,
              warm.wallMs / Documents);
  std::printf("  an office per document:  %8.0f ms (%.0f ms a document)\n", cold.wallMs,
              cold.wallMs / Documents);
  std::printf("  ratio:                   %8.1fx\n", cold.wallMs / warm.wallMs);
  std::printf("peak memory: this process %.0f MB, largest office %.0f MB\n", maxRssMb(RUSAGE_SELF),
              maxRssMb(RUSAGE_CHILDREN));
  return 0;
}
