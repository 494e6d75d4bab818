// A folder backup of a tree of 9,000 small files on the footer zone (S_Mag
// 1000), made two ways: through the command line (tessaly-cli --zone 9, a
// process of its own with the user's settings and the journal, as a script
// or a file manager runs it), and dropped on the panel the way the program
// makes it (the dispatcher, the progress dialog, events running between
// files, the journal taking the tree's fingerprint and writing the drop).
// Against cp -r of the same tree in the same run. The command line and cp
// both run as child processes and are compared as they are; the panel's
// drop runs in this process, so the cost of starting a process (cp -r of an
// empty folder, best of the rounds) is taken off cp's figures for it. CPU
// time is that of every thread, the finished children's for a child. Each
// side keeps its best round; the order alternates so neither always runs on
// a warmer cache.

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

Timing
timeChild(const QString& program, const QStringList& arguments,
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  const double cpuBefore = childrenCpuMs();
  const Stopwatch watch;
  child.start(program, arguments);
  const bool ended = child.waitForFinished(-1);
  Timing t = watch.elapsed();
  t.cpuMs = childrenCpuMs() - cpuBefore;
  if (!ended || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    std::fprintf(stderr, "%s failed\n", qPrintable(program));
    std::exit(1);
  }
  return t;
}

Timing timeCp(const QString& source) {
  const QString copy = source + QStringLiteral("_cp");
  QDir(copy).removeRecursively();
  return timeChild(QStringLiteral("cp"), {QStringLiteral("-r"), source, copy});
}

// The user's settings for the command line: a footer "_cli", backups on.
QString makeCliConfig(const QString& folder) {
  QDir().mkpath(folder);
  QFile ini(folder + QStringLiteral("/tessaly.ini"));
  if (!ini.open(QIODevice::WriteOnly) ||
      ini.write("[Condition]\nFCopy_Flg=1\nMAGNIFICATION=1000\nFTCmbBx2=_cli\n") < 0) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(ini.fileName()));
    std::exit(1);
  }
  return folder;
}

Timing timeCli(const QString& source, const QString& config, const QString& state) {
  const QString backup = source + QStringLiteral("_cli");
  QDir(backup).removeRecursively();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_STATE_HOME"), state);
  const Timing t = timeChild(
      QStringLiteral(TESSALY_CLI),
      {QStringLiteral("--config"), config, QStringLiteral("--zone"), QStringLiteral("9"), source},
      environment);
  if (!QFile::exists(backup + QStringLiteral("/d89/f99.dat"))) {
    std::fprintf(stderr, "the command line made no backup\n");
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
  const QString config = makeCliConfig(state.filePath(QStringLiteral("config")));
  const QString cliState = state.filePath(QStringLiteral("cli-state"));
  const BestOfRounds cli = alternatingRounds(
      rounds, [&] { return timeCli(source, config, cliState); }, [&] { return timeCp(source); });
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
  std::printf("  tessaly-cli --zone 9 (journal):            %8.1f ms %8.1f ms\n", cli.ours.wallMs,
              cli.ours.cpuMs);
  std::printf("  cp -r:                                     %8.1f ms %8.1f ms\n",
              cli.baseline.wallMs, cli.baseline.cpuMs);
  std::printf("  ratio to cp -r (goal <= 1.10x):            %8.2fx %8.2fx\n",
              cli.ours.wallMs / cli.baseline.wallMs, cli.ours.cpuMs / cli.baseline.cpuMs);
  std::printf("  drop on zone 9 (journal, progress dialog): %8.1f ms %8.1f ms\n", o.wallMs,
              o.cpuMs);
  std::printf("  cp -r:                                     %8.1f ms %8.1f ms\n", r.baseline.wallMs,
              r.baseline.cpuMs);
  std::printf("  cp -r of an empty folder (process start):  %8.1f ms %8.1f ms\n", start.wallMs,
              start.cpuMs);
  std::printf("  ratio to cp -r less its start:             %8.2fx %8.2fx\n", o.wallMs / c.wallMs,
              o.cpuMs / c.cpuMs);
  printLoad();
  return 0;
}
