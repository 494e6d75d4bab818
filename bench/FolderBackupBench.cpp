// A folder backup of a tree of 9,000 small files dropped on the footer zone
// (S_Mag 1000) the way the program makes it: through the dispatcher, with the
// progress dialog, events running between files, and the journal taking the
// tree's fingerprint and writing the drop. Against cp -r of the same tree in
// the same run; cp runs as a child process, so the cost of starting one (cp
// -r of an empty folder, best of the rounds) is taken off its figures. CPU
// time is that of every thread, the finished children's for cp. Each side
// keeps its best round; the order alternates so neither always runs on a
// warmer cache.

#include "BenchTimer.h"
#include "DropDispatcher.h"
#include "DropJournal.h"
#include "GuiUserPort.h"
#include "QuietPorts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Folders = 90;
constexpr int FilesPerFolder = 100;

void makeTree(const QString& root) {
  const QByteArray content(200, 'x');
  for (int d = 0; d < Folders; ++d) {
    const QString folder = QStringLiteral("%1/d%2").arg(root).arg(d);
    QDir().mkpath(folder);
    for (int f = 0; f < FilesPerFolder; ++f) {
      QFile file(QStringLiteral("%1/f%2.dat").arg(folder).arg(f));
      if (file.open(QIODevice::WriteOnly))
        file.write(content);
    }
  }
}

// The program's own port, whose messages are kept instead of waiting for a
// click: the progress dialog and the events are the program's.
class BenchUserPort : public GuiUserPort {
public:
  using GuiUserPort::GuiUserPort;
  QStringList messages;
  void message(const QString& text) override { messages << text; }
  void errorMessage(const QString& text) override { messages << text; }
};

Timing timeBackup(const QString& source, DropJournal& journal) {
  TDropSettings settings;
  settings.FCopy_Flg = true;
  settings.S_Mag = 1000;
  settings.FTCmbBx2 = QStringLiteral("_bak");
  BenchUserPort user(settings);
  QuietPropertyPort property;
  DropDispatcher dispatcher(
      NamingContext{settings, user, property, systemClock(), journal.recorder()});
  const QString backup = source + QStringLiteral("_bak");
  QDir(backup).removeRecursively();
  dispatcher.zoneEntered(9);
  const Stopwatch watch(CLOCK_PROCESS_CPUTIME_ID);
  dispatcher.drop({source});
  user.endProgress();
  journal.flush();
  const Timing t = watch.elapsed();
  if (!user.messages.isEmpty() || !QFile::exists(backup + QStringLiteral("/d89/f99.dat"))) {
    std::fprintf(stderr, "the backup did not complete\n");
    std::exit(1);
  }
  return t;
}

double childrenCpuMs() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  const auto ms = [](const timeval& tv) {
    return double(tv.tv_sec) * 1e3 + double(tv.tv_usec) / 1e3;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

Timing timeCp(const QString& source) {
  const QString copy = source + QStringLiteral("_cp");
  QDir(copy).removeRecursively();
  const double cpuBefore = childrenCpuMs();
  const Stopwatch watch;
  const int rc = QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), source, copy});
  Timing t = watch.elapsed();
  t.cpuMs = childrenCpuMs() - cpuBefore;
  if (rc != 0) {
    std::fprintf(stderr, "cp -r failed\n");
    std::exit(1);
  }
  return t;
}

} // namespace

int main(int argc, char* argv[]) {
  // Without a display the dialog is drawn all the same, off screen.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds =
      argc > 1 ? std::atoi(argv[1]) : 9; // cp starts a process: its times scatter more
  QTemporaryDir root;
  const QString source = root.filePath(QStringLiteral("Data"));
  makeTree(source);
  const QString empty = root.filePath(QStringLiteral("Empty"));
  QDir().mkpath(empty);

  QTemporaryDir state;
  DropJournal journal(state.filePath(QStringLiteral("tessaly/journal.sqlite")), DropSource::Panel,
                      [](const JournalWarning& warning) {
                        std::fprintf(stderr, "journal: %s\n", qPrintable(warning.detail));
                        std::exit(1);
                      });
  const BestOfRounds r = alternatingRounds(
      rounds, [&] { return timeBackup(source, journal); }, [&] { return timeCp(source); });
  std::vector<Timing> starts;
  for (int i = 0; i < rounds; ++i)
    starts.push_back(timeCp(empty));
  const Timing start = best(starts);
  const Timing o = r.ours;
  const Timing c{r.baseline.wallMs - start.wallMs, r.baseline.cpuMs - start.cpuMs};
  std::printf("folder backup, %d files, best of %d rounds              wall        cpu\n",
              Folders * FilesPerFolder, rounds);
  std::printf("  drop on zone 9 (journal, progress dialog): %8.1f ms %8.1f ms\n", o.wallMs,
              o.cpuMs);
  std::printf("  cp -r:                                     %8.1f ms %8.1f ms\n", r.baseline.wallMs,
              r.baseline.cpuMs);
  std::printf("  cp -r of an empty folder (process start):  %8.1f ms %8.1f ms\n", start.wallMs,
              start.cpuMs);
  std::printf("  ratio to cp -r less its start (goal <= 1.10x): %5.2fx  %8.2fx\n",
              o.wallMs / c.wallMs, o.cpuMs / c.cpuMs);
  return 0;
}
