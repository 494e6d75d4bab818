// Drops 10,000 files on the footer zone with "_yymmdd" in rename mode through
// the dispatcher, against a bare renameat2 loop over the same names, in the
// same run and the same kind of folder. Each side keeps its best round.

#include "BenchTimer.h"
#include "DropDispatcher.h"
#include "QuietPorts.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

QString fileName(int i) {
  return QStringLiteral("report-%1.docx").arg(i, 5, 10, QLatin1Char('0'));
}

QString stamped(int i) {
  const QString stamp = QDate::currentDate().toString(QStringLiteral("_yyMMdd"));
  return QStringLiteral("report-%1%2.docx").arg(i, 5, 10, QLatin1Char('0')).arg(stamp);
}

QString makeFolder(const QString& root, const QString& name, int count) {
  const QString folder = root + u'/' + name;
  QDir().mkpath(folder);
  for (int i = 0; i < count; ++i) {
    const QByteArray path = (folder + u'/' + fileName(i)).toUtf8();
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
      std::perror(path.constData());
      std::exit(1);
    }
    ::close(fd);
  }
  return folder;
}

Timing timeDispatcher(const QString& folder, int count) {
  TDropSettings settings;
  settings.FTCmbBx2 = QStringLiteral("_yymmdd");
  QuietUserPort user;
  QuietPropertyPort property;
  DropDispatcher dispatcher(NamingContext{settings, user, property});
  QStringList paths;
  for (int i = 0; i < count; ++i)
    paths << folder + u'/' + fileName(i);

  dispatcher.zoneEntered(9);
  const Stopwatch watch;
  dispatcher.drop(paths);
  const Timing t = watch.elapsed();
  if (!user.messages.isEmpty() || !QFile::exists(folder + u'/' + stamped(count - 1))) {
    std::fprintf(stderr, "the drop did not complete\n");
    std::exit(1);
  }
  return t;
}

Timing timeBareLoop(const QString& folder, int count) {
  std::vector<std::string> from, to;
  for (int i = 0; i < count; ++i) {
    from.push_back((folder + u'/' + fileName(i)).toStdString());
    to.push_back((folder + u'/' + stamped(i)).toStdString());
  }
  const Stopwatch watch;
  for (size_t i = 0; i < from.size(); ++i) {
    if (::renameat2(AT_FDCWD, from[i].c_str(), AT_FDCWD, to[i].c_str(), RENAME_NOREPLACE) != 0) {
      std::perror("renameat2");
      std::exit(1);
    }
  }
  return watch.elapsed();
}

} // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;

  std::vector<Timing> ours, bare;
  for (int round = 0; round < rounds; ++round) {
    QTemporaryDir root;
    const QString a = makeFolder(root.path(), QStringLiteral("zone9"), count);
    const QString b = makeFolder(root.path(), QStringLiteral("bare"), count);
    // Alternate the order so neither side always runs on a warmer cache.
    if (round % 2 == 0) {
      ours.push_back(timeDispatcher(a, count));
      bare.push_back(timeBareLoop(b, count));
    } else {
      bare.push_back(timeBareLoop(b, count));
      ours.push_back(timeDispatcher(a, count));
    }
  }
  const Timing o = best(ours), b = best(bare);
  std::printf("footer drop \"_yymmdd\", %d files, best of %d rounds   wall        cpu\n", count,
              rounds);
  std::printf("  dispatcher, zone 9 (rename):          %8.1f ms %8.1f ms\n", o.wallMs, o.cpuMs);
  std::printf("  bare renameat2 loop:                  %8.1f ms %8.1f ms\n", b.wallMs, b.cpuMs);
  std::printf("  ratio (goal <= 1.30x):                %8.2fx  %8.2fx\n", o.wallMs / b.wallMs,
              o.cpuMs / b.cpuMs);
  return 0;
}
