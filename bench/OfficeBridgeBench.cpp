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

// Report runs through one bridge; fails loudly when a document did not get
// its report.
class Reports {
public:
  Reports(TDropSettings& settings, QuietUserPort& user)
      : user_(user)
      , report_(settings, user, sink_, noPropertySets())
      , sources_(settings, {nullptr, nullptr, std::make_unique<UnoOfficeBridge>(settings, user)}) {
    report_.setDocumentSources(&sources_);
  }

  void run(const QString& file) {
    const int before = sink_.titles;
    report_.UpdateFileSummary(file);
    if (sink_.titles != before + 1) {
      std::fprintf(stderr, "a report failed: %s\n", qPrintable(user_.messages.join(u'\n')));
      std::exit(1);
    }
  }

private:
  static ReportReaders noPropertySets() {
    return {[](const QString&, int, ReportValues&, ReportSink&, const std::function<void()>&) {
              return false;
            },
            [](const QString&, int) { return TLinkFileInfo{}; }};
  }

  QuietUserPort& user_;
  CountingSink sink_;
  PropertyReport report_;
  ClaimedSources sources_;
};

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
  Reports(settings, user).run(files.front());

  const Stopwatch coldWatch;
  for (const QString& file : files)
    Reports(settings, user).run(file);
  const Timing cold = coldWatch.elapsed();

  const Stopwatch warmWatch;
  Timing first;
  {
    Reports warmReports(settings, user);
    warmReports.run(files.front());
    first = warmWatch.elapsed();
    for (const QString& file : files.mid(1))
      warmReports.run(file);
  }
  const Timing warm = warmWatch.elapsed();

  std::printf("%d OpenDocument reports, wall time, every office start and end included:\n",
              Documents);
  std::printf("  one warm office:         %8.0f ms (the first %.0f ms, then %.0f ms a document)\n",
              warm.wallMs, first.wallMs, (warm.wallMs - first.wallMs) / (Documents - 1));
  std::printf("  an office per document:  %8.0f ms (%.0f ms a document)\n", cold.wallMs,
              cold.wallMs / Documents);
  std::printf("  ratio:                   %8.1fx\n", cold.wallMs / warm.wallMs);
  std::printf("peak memory: this process %.0f MB, largest office %.0f MB\n", maxRssMb(RUSAGE_SELF),
              maxRssMb(RUSAGE_CHILDREN));
  return 0;
}
