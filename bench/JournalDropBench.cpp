// Drops many files on a header zone (add, rename mode) through the
// dispatcher twice in each round, once with the journal of drops recording
// and once without, and prints how much the journal adds to the drop. The
// journal's writer works on a thread of its own: a drop counts in wall time
// until the journal holds it, and in the CPU time of every thread until the
// writer has nothing left to do. One journal serves the whole run, as one
// does a whole session of the program.

#include "HeaderDropSetup.h"
#include "RenameDropBench.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  const TDropSettings settings = HeaderDrop::settings();

  BenchJournal journal;
  const BestOfRounds r = runRounds(
      count, rounds, HeaderDrop::fileName,
      [&](const QString& f) {
        return journal.drop(settings, 1, f, count, HeaderDrop::fileName, HeaderDrop::withHeader);
      },
      [&](const QString& f) {
        return timeDrop(settings, 1, f, count, HeaderDrop::fileName, HeaderDrop::withHeader);
      });
  JournalStore* store = journal.journal().store();
  const auto kept = store ? store->latest(1) : std::nullopt;
  if (!kept || kept->isEmpty() || kept->first().stepCount != count) {
    std::fprintf(stderr, "the journal did not keep the drops\n");
    return 1;
  }

  std::printf("header drop with the journal, %d files, best of %d rounds\n", count, rounds);
  std::printf("  %-44s %9s %12s\n", "", "wall", "all threads");
  std::printf("  %-44s %6.1f ms %9.1f ms\n", "journal off:", r.baseline.wallMs, r.baseline.cpuMs);
  std::printf("  %-44s %6.1f ms %9.1f ms\n", "journal on (held / writer idle):", r.ours.wallMs,
              r.ours.cpuMs);
  std::printf("  %-44s %6.2fx %10.2fx\n",
              "ratio (goal <= 1.10x):", r.ours.wallMs / r.baseline.wallMs,
              r.ours.cpuMs / r.baseline.cpuMs);
  printLoad();
  return 0;
}
