#pragma once

#include <QProcess>

#include <gtest/gtest.h>

// The exit status of a started command once it has ended. A command that
// hangs is killed and one that dies by a signal fails the test: neither may
// read as exit status 0. -1 then.
inline int finishedStatus(QProcess& process, int timeoutMs) {
  if (!process.waitForFinished(timeoutMs)) {
    ADD_FAILURE() << process.program().toStdString() << " "
                  << process.arguments().join(u' ').toStdString() << ": still running after "
                  << timeoutMs << " ms";
    process.kill();
    process.waitForFinished(5000);
    return -1;
  }
  if (process.exitStatus() != QProcess::NormalExit) {
    ADD_FAILURE() << process.program().toStdString() << " "
                  << process.arguments().join(u' ').toStdString() << ": ended by a signal";
    return -1;
  }
  return process.exitCode();
}
