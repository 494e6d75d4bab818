#pragma once

#include <QProcess>
#include <QString>

#include <chrono>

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
  int exitCode() const { return process_.exitCode(); }
  bool crashed() const { return process_.exitStatus() == QProcess::CrashExit; }
  qint64 pid() const { return process_.processId(); }

  // Gives the office `grace` to end by itself, then asks the system to end
  // it, and kills it as a last resort.
  void end(std::chrono::milliseconds grace);
  void kill();

private:
  QProcess process_;
};
