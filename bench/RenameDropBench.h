#pragma once

// What the rename-drop benchmarks share: a folder of empty files, the
// bare renameat2 loop they are measured against, and the rounds that run
// both sides in the same process, alternating which goes first so that
// neither always runs on a warmer cache.

#include "BenchTimer.h"
#include "DropDispatcher.h"
#include "DropJournal.h"
#include "QuietPorts.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using NameOf = std::function<QString(int)>;

inline QString makeFolder(const QString& root, const QString& name, int count,
                          const NameOf& fileName) {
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

inline Timing timeBareRenames(const QString& folder, int count, const NameOf& from,
                              const NameOf& to) {
  std::vector<std::string> sources, targets;
  for (int i = 0; i < count; ++i) {
    sources.push_back((folder + u'/' + from(i)).toStdString());
    targets.push_back((folder + u'/' + to(i)).toStdString());
  }
  const Stopwatch watch(CLOCK_PROCESS_CPUTIME_ID);
  for (size_t i = 0; i < sources.size(); ++i) {
    if (::renameat2(AT_FDCWD, sources[i].c_str(), AT_FDCWD, targets[i].c_str(), RENAME_NOREPLACE) !=
        0) {
      std::perror("renameat2");
      std::exit(1);
    }
  }
  return watch.elapsed();
}

// Drops the folder's files on a zone through the dispatcher, as the panel
// would, and checks that the last one got its new name. The steps go to the
// recorder given, by default to none. The wall time runs until held()
// returns (the journal holds the drop); the CPU time, that of every thread,
// until idle() returns (the journal's writer has nothing left to do, the
// copy of its log into the database included).
inline Timing timeDrop(
    TDropSettings settings, int zone, const QString& folder, int count, const NameOf& fileName,
    const NameOf& renamed, DropRecorder& recorder = DropRecorder::none(),
    const std::function<void()>& held = [] {}, const std::function<void()>& idle = [] {}) {
  QuietUserPort user;
  QuietPropertyPort property;
  DropDispatcher dispatcher(NamingContext{settings, user, property, systemClock(), recorder});
  QStringList paths;
  paths.reserve(count);
  for (int i = 0; i < count; ++i)
    paths << folder + u'/' + fileName(i);

  dispatcher.zoneEntered(zone);
  const Stopwatch watch(CLOCK_PROCESS_CPUTIME_ID);
  dispatcher.drop(paths);
  held();
  const double wallMs = watch.elapsed().wallMs;
  idle();
  const Timing t{wallMs, watch.elapsed().cpuMs};
  if (!user.messages.isEmpty() || !QFile::exists(folder + u'/' + renamed(count - 1))) {
    std::fprintf(stderr, "the drop did not complete\n");
    std::exit(1);
  }
  return t;
}

// The journal of drops as the program keeps it, in a folder of its own; a
// journal that fails ends the benchmark.
class BenchJournal {
public:
  BenchJournal()
      : journal_(state_.filePath(QStringLiteral("tessaly/journal.sqlite")), DropSource::Panel,
                 [](const JournalWarning& warning) {
                   std::fprintf(stderr, "journal: %s\n", qPrintable(warning.detail));
                   std::exit(1);
                 }) {}
  DropJournal& journal() { return journal_; }
  // Drops through it are recorded and written before their time ends.
  Timing drop(const TDropSettings& settings, int zone, const QString& folder, int count,
              const NameOf& fileName, const NameOf& renamed) {
    return timeDrop(
        settings, zone, folder, count, fileName, renamed, journal_.recorder(),
        [this] { journal_.flush(); }, [this] { journal_.settle(); });
  }

private:
  QTemporaryDir state_;
  DropJournal journal_;
};

// Each side of each round gets a fresh folder of `count` files, made before its clock starts.
inline BestOfRounds runRounds(int count, int rounds, const NameOf& fileName,
                              const std::function<Timing(const QString&)>& timeOurs,
                              const std::function<Timing(const QString&)>& timeBare) {
  const auto onFreshFolder = [&](const std::function<Timing(const QString&)>& timeSide) {
    return [&, timeSide] {
      QTemporaryDir root;
      return timeSide(makeFolder(root.path(), QStringLiteral("files"), count, fileName));
    };
  };
  return alternatingRounds(rounds, onFreshFolder(timeOurs), onFreshFolder(timeBare));
}

inline void printRatio(const char* title, const char* ourLabel, const BestOfRounds& r) {
  std::printf("%-48s wall        cpu\n", title);
  std::printf("  %-38s %8.1f ms %8.1f ms\n", ourLabel, r.ours.wallMs, r.ours.cpuMs);
  std::printf("  %-38s %8.1f ms %8.1f ms\n", "bare renameat2 loop:", r.baseline.wallMs,
              r.baseline.cpuMs);
  std::printf("  %-38s %8.2fx  %8.2fx\n",
              "ratio (goal <= 1.30x):", r.ours.wallMs / r.baseline.wallMs,
              r.ours.cpuMs / r.baseline.cpuMs);
}

// A whole benchmark run: the file count and the rounds come from the command
// line (10,000 files, 5 rounds by default); the drop on `zone` renames each
// file to `renamed`, recorded in the journal and letting events run between
// files, as every drop of the program does.
inline int runRenameDropBench(int argc, char* argv[], const char* title, const char* ourLabel,
                              const TDropSettings& settings, int zone, const NameOf& fileName,
                              const NameOf& renamed) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  BenchJournal journal;
  const BestOfRounds r = runRounds(
      count, rounds, fileName,
      [&](const QString& f) { return journal.drop(settings, zone, f, count, fileName, renamed); },
      [&](const QString& f) { return timeBareRenames(f, count, fileName, renamed); });
  const QByteArray heading =
      QStringLiteral("%1, %2 files, best of %3 rounds")
          .arg(QString::fromUtf8(title), QString::number(count), QString::number(rounds))
          .toUtf8();
  printRatio(heading.constData(), ourLabel, r);
  return 0;
}
