// Drops many files on a header zone (add, rename mode) through the
// dispatcher twice in each round, once with the journal of drops recording
// and once without, and prints how much the journal adds to the drop. The
// journal's writer works on a thread of its own; the time until it holds
// the whole drop is shown as well. One journal serves the whole run, as one
// does a whole session of the program.

#include "DropJournal.h"
#include "HeaderDropSetup.h"
#include "RenameDropBench.h"

#include <QCoreApplication>

#include <vector>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  const TDropSettings settings = HeaderDrop::settings();

  QTemporaryDir state;
  bool failed = false;
  DropJournal journal(state.filePath(QStringLiteral("tessaly/journal.sqlite")), DropSource::Panel,
                      [&failed](const JournalWarning& warning) {
                        std::fprintf(stderr, "journal: %s\n", qPrintable(warning.detail));
                        failed = true;
                      });
  // Wall time and the CPU time of all threads, the journal's writer included,
  // from the start of the drop until the journal holds it.
  std::vector<Timing> written;
  std::vector<Timing> withoutJournal;
  const BestOfRounds r = runRounds(
      count, rounds, HeaderDrop::fileName,
      [&](const QString& f) {
        const Stopwatch allThreads(CLOCK_PROCESS_CPUTIME_ID);
        const Timing drop = timeDrop(settings, 1, f, count, HeaderDrop::fileName,
                                     HeaderDrop::withHeader, journal.recorder());
        journal.flush();
        written.push_back(allThreads.elapsed());
        return drop;
      },
      [&](const QString& f) {
        const Stopwatch allThreads(CLOCK_PROCESS_CPUTIME_ID);
        const Timing drop =
            timeDrop(settings, 1, f, count, HeaderDrop::fileName, HeaderDrop::withHeader);
        withoutJournal.push_back(allThreads.elapsed());
        return drop;
      });
  const auto kept = journal.store() ? journal.store()->latest(1) : std::nullopt;
  if (failed || !kept || kept->isEmpty() || kept->first().stepCount != count) {
    std::fprintf(stderr, "the journal did not keep the drops\n");
    return 1;
  }

  const Timing held = best(written);
  const Timing plain = best(withoutJournal);
  std::printf("header drop with the journal, %d files, best of %d rounds\n", count, rounds);
  std::printf("  %-44s %9s %12s %12s\n", "", "wall", "drop thread", "all threads");
  std::printf("  %-44s %6.1f ms %9.1f ms %9.1f ms\n", "journal off:", r.baseline.wallMs,
              r.baseline.cpuMs, plain.cpuMs);
  std::printf("  %-44s %6.1f ms %9.1f ms\n", "journal on, the drop:", r.ours.wallMs, r.ours.cpuMs);
  std::printf("  %-44s %6.1f ms %12s %9.1f ms\n",
              "journal on, until the journal holds it:", held.wallMs, "", held.cpuMs);
  std::printf("  %-44s %6.2fx %10.2fx\n",
              "ratio of the drop (goal <= 1.15x):", r.ours.wallMs / r.baseline.wallMs,
              r.ours.cpuMs / r.baseline.cpuMs);
  std::printf("  %-44s %6.2fx %12s %9.2fx\n",
              "ratio until the journal holds it:", held.wallMs / plain.wallMs, "",
              held.cpuMs / plain.cpuMs);
  return 0;
}
