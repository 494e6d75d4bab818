#include "PdfInfoProcess.h"

#include "ProcessWait.h"
#include "UserPort.h"

#include <QProcess>

namespace {

// The process's own wait in each round: it reads the pipes and reports the
// end even where nothing else runs an event loop (the command line).
constexpr int kSliceMs = 10;
// Enough of standard error for the reason of a failure; a damaged file can
// make pdfinfo complain without end.
constexpr qsizetype kErrorTail = 16 * 1024;
// A killed process is normally gone at once; this only bounds the wait for it.
constexpr int kReapMs = 5000;

// Cuts bytes into lines and decodes each as UTF-8, whatever the chunks are.
class LineSplitter {
public:
  explicit LineSplitter(const PdfInfoProcess::LineHandler& onLine)
      : onLine_(onLine) {}

  void feed(const QByteArray& bytes) {
    pending_ += bytes;
    qsizetype start = 0;
    for (qsizetype end; (end = pending_.indexOf('\n', start)) >= 0; start = end + 1)
      deliver(QByteArrayView(pending_).sliced(start, end - start));
    pending_.remove(0, start);
  }
  void finish() {
    if (!pending_.isEmpty())
      deliver(pending_);
    pending_.clear();
  }

private:
  void deliver(QByteArrayView line) {
    if (line.endsWith('\r'))
      line.chop(1);
    onLine_(QString::fromUtf8(line));
  }
  const PdfInfoProcess::LineHandler& onLine_;
  QByteArray pending_;
};

} // namespace

PdfInfoProcess::Outcome PdfInfoProcess::run(const QString& program, const QStringList& arguments,
                                            int timeLimitMs, UserPort& user,
                                            const LineHandler& onLine) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  // Without -isodates pdfinfo writes dates in its locale's form: the C one is
  // the one read. Its character type stays UTF-8, for the file's name.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  process.setProcessEnvironment(env);

  LineSplitter lines(onLine);
  QByteArray errors;
  bool TerminateState = false;
  QObject::connect(&process, &QProcess::readyReadStandardOutput,
                   [&] { lines.feed(process.readAllStandardOutput()); });
  QObject::connect(&process, &QProcess::readyReadStandardError, [&] {
    errors += process.readAllStandardError();
    if (errors.size() > kErrorTail)
      errors.remove(0, errors.size() - kErrorTail);
  });
  QObject::connect(&process, &QProcess::finished, [&] { TerminateState = true; });

  Outcome outcome;
  const MonotonicMs now = steadyMs();
  const qint64 deadline = now() + timeLimitMs;
  process.start();
  if (!process.waitForStarted(timeLimitMs)) {
    outcome.errorOutput = process.errorString();
    process.kill();
    process.waitForFinished(kReapMs);
    return outcome;
  }
  while (!TerminateState) {
    user.pumpEvents();
    if (TerminateState || process.state() == QProcess::NotRunning)
      break;
    if (now() > deadline) {
      process.kill();
      process.waitForFinished(kReapMs);
      outcome.end = End::TimedOut;
      return outcome;
    }
    process.waitForFinished(kSliceMs);
  }
  lines.feed(process.readAllStandardOutput());
  lines.finish();
  errors += process.readAllStandardError();
  outcome.end = process.exitStatus() == QProcess::CrashExit ? End::Crashed : End::Exited;
  outcome.exitCode = process.exitCode();
  outcome.errorOutput = QString::fromUtf8(errors.right(kErrorTail));
  return outcome;
}
