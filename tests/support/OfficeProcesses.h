#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QThread>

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

// Whether the process has ended: gone, or a zombie waiting for its parent.
// Its command line goes earlier, while it is still ending.
inline bool processEnded(qint64 pid, int waitMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
      return true;
    const QByteArray fields = stat.readAll();
    const qsizetype state = fields.lastIndexOf(')') + 2;
    if (state < fields.size() && (fields[state] == 'Z' || fields[state] == 'X'))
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
