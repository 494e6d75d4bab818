#pragma once

#include "ChildProcess.h"

#include <QProcess>
#include <QString>

#include <chrono>
#include <memory>

// The office as a child process of ours: headless, with the user
// installation and the pipe it is given, and killed by the kernel when we
// end. Works without an event loop (the command line has none).
class OfficeProcess {
public:
  OfficeProcess() = default;
  ~OfficeProcess();
  OfficeProcess(const OfficeProcess&) = delete;
  OfficeProcess& operator=(const OfficeProcess&) = delete;

  // The program to start, found through soffice on the PATH; empty when
  // there is none.
  static QString findProgram();
  static QStringList arguments(const QString& profileUrl, const QString& pipeName);

  // False, with the system's reason, when the program cannot be run.
  bool start(const QString& program, const QString& profileUrl, const QString& pipeName,
             QString& problem);
  // Notices an exit also when no event loop runs.
  bool running();
  int exitCode() const { return process_->exitCode(); }
  bool crashed() const { return process_->exitStatus() == QProcess::CrashExit; }
  qint64 pid() const { return process_->processId(); }

  // Gives the office `grace` to end by itself, then asks the system to end
  // it, and kills it as a last resort.
  void end(std::chrono::milliseconds grace);
  // The same steps run by the event loop: the caller goes on at once.
  void endLater(std::chrono::milliseconds grace, std::shared_ptr<const void> inUse);
  void kill();

private:
  void signalGroup(platform::EndSignal signal);
  void endGroup();

  std::unique_ptr<QProcess> process_ = std::make_unique<QProcess>();
  // The office leads a process group of its own, with whatever it starts.
  int leader_ = 0;
};
