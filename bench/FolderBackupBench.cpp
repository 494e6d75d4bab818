// A folder backup of a tree of 9,000 small files through the footer zone
// (S_Mag 1000), against cp -r of the same tree in the same run. cp runs as a
// child process: its CPU time is that of the finished child, ours that of
// the thread. Each side keeps its best round; the order alternates so neither
// always runs on a warmer cache.

#include "BenchTimer.h"
#include "FileNameTrns3.h"
#include "QuietPorts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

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

Timing timeBackup(const QString& source) {
  TDropSettings settings;
  settings.FCopy_Flg = true;
  settings.S_Mag = 1000;
  QuietUserPort user;
  QuietPropertyPort property;
  const NamingContext ctx{settings, user, property};
  const QString backup = source + QStringLiteral("_bak");
  QDir(backup).removeRecursively();
  const Stopwatch watch;
  FileNameTrns3(ctx, 9, QStringLiteral("_bak"), source);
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
  QCoreApplication app(argc, argv);
  const int rounds =
      argc > 1 ? std::atoi(argv[1]) : 9; // cp starts a process: its times scatter more
  QTemporaryDir root;
  const QString source = root.filePath(QStringLiteral("Data"));
  makeTree(source);

  const BestOfRounds r = alternatingRounds(
      rounds, [&] { return timeBackup(source); }, [&] { return timeCp(source); });
  const Timing o = r.ours, c = r.baseline;
  std::printf("folder backup, %d files, best of %d rounds      wall        cpu\n",
              Folders * FilesPerFolder, rounds);
  std::printf("  FileNameTrns3 backup (FolderCopy): %8.1f ms %8.1f ms\n", o.wallMs, o.cpuMs);
  std::printf("  cp -r:                             %8.1f ms %8.1f ms\n", c.wallMs, c.cpuMs);
  std::printf("  ratio (goal <= 1.10x):             %8.2fx  %8.2fx\n", o.wallMs / c.wallMs,
              o.cpuMs / c.cpuMs);
  return 0;
}
