#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class UserPort;

// One run of pdfinfo. Its output lines go to the handler as they arrive; the
// wait lets the interface run, and a process still running at the time limit
// is killed. The process has always ended when run() returns.
class PdfInfoProcess {
public:
  enum class End { Exited, Crashed, NotStarted, TimedOut };
  struct Outcome {
    End end = End::NotStarted;
    int exitCode = -1;
    // The end of its standard error, or why it could not be started.
    QString errorOutput;
  };
  using LineHandler = std::function<void(const QString& line)>;

  static Outcome run(const QString& program, const QStringList& arguments, int timeLimitMs,
                     UserPort& user, const LineHandler& onLine);
};
