// Drops many files on a header zone (add, rename mode) through the
// dispatcher and compares the time with a bare loop of renameat2 over the
// same names, in the same run and the same kind of folder. Both wall-clock
// and CPU time of the thread are shown: on a busy machine the CPU time is the
// steadier measure of our own cost. Each side keeps its best round.

#include "DropDispatcher.h"
#include "NamingContext.h"
#include "PropertyCheckPort.h"
#include "TDropSettings.h"
#include "UserPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <stdio.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class CountingUser : public UserPort {
public:
  int shown = 0;
  void message(const QString&) override { ++shown; }
  void errorMessage(const QString&) override { ++shown; }
  bool ask(const QString&, bool yesIsDefault) override { return yesIsDefault; }
  void pumpEvents() override {}
  bool progress(int, int) override { return true; }
};

class NoReport : public PropertyCheckPort {
public:
  void filePropertyCheck(int, const QString&) override {}
  bool propertyWindowExists() const override { return false; }
  void closePropertyWindow() override {}
};

const QString kHeader = QStringLiteral("「秘」");

QString fileName(int i) {
  return QStringLiteral("document-%1.txt").arg(i, 5, 10, QLatin1Char('0'));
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

int countWithHeader(const QString& folder) {
  int n = 0;
  for (const QString& name : QDir(folder).entryList(QDir::Files))
    n += name.startsWith(kHeader + u'_') ? 1 : 0;
  return n;
}

struct Timing {
  double wallMs = 0;
  double cpuMs = 0;
};

class Stopwatch {
public:
  Stopwatch()
      : wall_(std::chrono::steady_clock::now())
      , cpu_(threadCpu()) {}
  Timing elapsed() const {
    return {
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_).count(),
        threadCpu() - cpu_};
  }

private:
  static double threadCpu() {
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
  }
  std::chrono::steady_clock::time_point wall_;
  double cpu_;
};

Timing timeDispatcher(const QString& folder, int count) {
  TDropSettings settings;
  settings.HdrList = {QStringLiteral("（なし）"), kHeader, QStringLiteral("「社外秘」")};
  settings.SlotList = settings.HdrList;
  settings.HDCmbBx[0] = 1;
  CountingUser user;
  NoReport property;
  DropDispatcher dispatcher(NamingContext{settings, user, property});
  QStringList paths;
  paths.reserve(count);
  for (int i = 0; i < count; ++i)
    paths << folder + u'/' + fileName(i);

  dispatcher.zoneEntered(1);
  const Stopwatch watch;
  dispatcher.drop(paths);
  const Timing t = watch.elapsed();
  if (user.shown != 0 || countWithHeader(folder) != count) {
    std::fprintf(stderr, "dispatcher run failed: %d messages\n", user.shown);
    std::exit(1);
  }
  return t;
}

Timing timeBareLoop(const QString& folder, int count) {
  std::vector<std::string> from, to;
  for (int i = 0; i < count; ++i) {
    from.push_back((folder + u'/' + fileName(i)).toStdString());
    to.push_back((folder + u'/' + kHeader + u'_' + fileName(i)).toStdString());
  }
  const Stopwatch watch;
  for (int i = 0; i < count; ++i) {
    if (::renameat2(AT_FDCWD, from[size_t(i)].c_str(), AT_FDCWD, to[size_t(i)].c_str(),
                    RENAME_NOREPLACE) != 0) {
      std::perror("renameat2");
      std::exit(1);
    }
  }
  return watch.elapsed();
}

Timing best(const std::vector<Timing>& rounds) {
  Timing b = rounds.front();
  for (const Timing& t : rounds) {
    b.wallMs = std::min(b.wallMs, t.wallMs);
    b.cpuMs = std::min(b.cpuMs, t.cpuMs);
  }
  return b;
}

} // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;

  std::vector<Timing> dispatcher, bare;
  for (int round = 0; round < rounds; ++round) {
    QTemporaryDir root;
    const QString a = makeFolder(root.path(), QStringLiteral("dispatcher"), count);
    const QString b = makeFolder(root.path(), QStringLiteral("bare"), count);
    // Alternate the order so neither side always runs on a warmer cache.
    if (round % 2 == 0) {
      dispatcher.push_back(timeDispatcher(a, count));
      bare.push_back(timeBareLoop(b, count));
    } else {
      bare.push_back(timeBareLoop(b, count));
      dispatcher.push_back(timeDispatcher(a, count));
    }
  }
  const Timing d = best(dispatcher), b = best(bare);
  std::printf("header drop, %d files, best of %d rounds       wall        cpu\n", count, rounds);
  std::printf("  dispatcher (add header, rename): %8.1f ms %8.1f ms\n", d.wallMs, d.cpuMs);
  std::printf("  bare renameat2 loop:             %8.1f ms %8.1f ms\n", b.wallMs, b.cpuMs);
  std::printf("  ratio (goal <= 1.30x):           %8.2fx  %8.2fx\n", d.wallMs / b.wallMs,
              d.cpuMs / b.cpuMs);
  return 0;
}
