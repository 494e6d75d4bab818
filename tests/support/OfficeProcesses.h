#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QThread>

#include <sys/wait.h>

// The office processes a process started, found by the pipe name each was
// given: it begins with the starting process's id.
inline QList<qint64> officesOf(qint64 owner) {
  const QByteArray mark = "name=tessaly-office-" + QByteArray::number(owner) + '-';
  QList<qint64> found;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
  for (const QString& entry : entries) {
    bool isPid = false;
    const qint64 pid = entry.toLongLong(&isPid);
    if (!isPid)
      continue;
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(mark))
      found << pid;
  }
  return found;
}

// Whether a child of this process has ended with all its threads, as its
// parent learns it; the child is left for the parent to collect. Its command
// line goes earlier, while it is still ending.
inline bool childEnded(qint64 pid, int waitMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    siginfo_t info{};
    if (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
      return true;
    if (timer.elapsed() >= waitMs)
      return false;
    QThread::msleep(20);
  }
}

// Waits until the owner has no office left; what is left after the time.
inline QList<qint64> officesLeftBy(qint64 owner, int waitMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  QList<qint64> left = officesOf(owner);
  while (!left.isEmpty() && timer.elapsed() < waitMs) {
    QThread::msleep(20);
    left = officesOf(owner);
  }
  return left;
}

// Waits until the process has ended (a zombie counts as ended: it is no
// child of ours to collect); false when it still runs after the time.
inline bool processGone(qint64 pid, int waitMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
      return true;
    const QByteArray line = stat.readAll();
    const qsizetype afterName = line.lastIndexOf(')');
    if (afterName >= 0 && line.mid(afterName + 2, 1) == "Z")
      return true;
    if (timer.elapsed() >= waitMs)
      return false;
    QThread::msleep(20);
  }
}
