#include "OfficeInstance.h"

#include "BridgeTexts.h"
#include "DeadlineCall.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

using namespace std::chrono;

// The office asks its launcher for a restart after it has set up new
// extensions on its first start; we are its launcher.
constexpr int kRestartRequested = 81;
constexpr int kMaxRestarts = 2;
constexpr milliseconds kRetryPause{50};
// A call given up on runs out this long after the office was killed.
constexpr milliseconds kDrain{5000};

milliseconds remaining(steady_clock::time_point deadline) {
  return std::max(milliseconds(0), duration_cast<milliseconds>(deadline - steady_clock::now()));
}

} // namespace

OfficeInstance::OfficeInstance(const OfficeLimits& limits, Pump pump)
    : limits_(limits)
    , pump_(std::move(pump)) {}

OfficeInstance::~OfficeInstance() {
  // Under a running event loop (the desktop program) a hung office must not
  // hold up the window it served: it is ended while events go on.
  if (QThread::currentThread()->loopLevel() > 0) {
    endInBackground();
    return;
  }
  if (connection_ && process_.running()) {
    std::shared_ptr<UnoConnection> connection = connection_;
    DeadlineCall<bool> ask([connection] {
      connection->terminate();
      return true;
    });
    // No pump here: the owner is going away.
    if (!ask.wait(limits_.end)) {
      process_.kill();
      ask.drain(kDrain);
    }
  }
  process_.end(limits_.end);
  connection_.reset();
}

void OfficeInstance::endInBackground() {
  if (connection_ && process_.running()) {
    // Never waited for: the call runs out by itself once the office is gone.
    std::shared_ptr<UnoConnection> connection = std::exchange(connection_, nullptr);
    DeadlineCall<bool> ask([connection] {
      connection->terminate();
      return true;
    });
  }
  connection_.reset();
  process_.endLater(limits_.end, std::move(inUse_));
}

QString OfficeInstance::newPipeName() {
  // Our process id names the offices we started; the count and a random
  // part keep every start apart from any other pipe.
  static std::atomic<int> starts{0};
  return QStringLiteral("tessaly-office-%1-%2-%3")
      .arg(QCoreApplication::applicationPid())
      .arg(++starts)
      .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

bool OfficeInstance::start(const QString& profileUrl, int langNum, QString& problem) {
  QString problems[2];
  if (start(profileUrl, problems))
    return true;
  problem = problems[langNum == 0 ? 0 : 1];
  return false;
}

bool OfficeInstance::start(const QString& profileUrl, QString (&problem)[2]) {
  namespace T = BridgeTexts;
  const auto fail = [&problem](const BilingualText& text, const auto&... args) {
    problem[0] = text.in(0);
    problem[1] = text.in(1);
    ((problem[0] = problem[0].arg(args), problem[1] = problem[1].arg(args)), ...);
    return false;
  };
  QString reason;
  if (!UnoConnection::prepareRuntime(reason))
    return fail(T::kNoRuntime, reason);
  const QString program = OfficeProcess::findProgram();
  if (program.isEmpty())
    return fail(T::kNoOfficeProgram);
  const auto deadline = steady_clock::now() + limits_.start;
  for (int restarts = 0;; ++restarts) {
    if (!launch(program, profileUrl, reason))
      return fail(T::kProgramFailed, reason);
    if (awaitConnection(deadline))
      return true;
    if (process_.running() || remaining(deadline) == milliseconds(0))
      break;
    if (process_.crashed())
      return fail(T::kCrashedWhileStarting);
    if (process_.exitCode() != kRestartRequested || restarts == kMaxRestarts)
      return fail(T::kEndedWhileStarting, process_.exitCode());
  }
  process_.kill();
  return fail(T::kNoAnswer, qint64(duration_cast<seconds>(limits_.start).count()));
}

bool OfficeInstance::awaitConnection(steady_clock::time_point deadline) {
  while (remaining(deadline) > milliseconds(0)) {
    connection_ = tryConnect(remaining(deadline));
    if (connection_)
      return true;
    if (!process_.running())
      return false;
    pause(kRetryPause);
  }
  return false;
}

bool OfficeInstance::launch(const QString& program, const QString& profileUrl, QString& problem) {
  pipeName_ = newPipeName();
  return process_.start(program, profileUrl, pipeName_, problem);
}

std::shared_ptr<UnoConnection> OfficeInstance::tryConnect(milliseconds limit) {
  const QString pipe = pipeName_;
  DeadlineCall<std::shared_ptr<UnoConnection>> attempt(
      [pipe] { return UnoConnection::connect(pipe); });
  if (std::optional<std::shared_ptr<UnoConnection>> connection = attempt.wait(limit, pump_))
    return *connection;
  // An office that takes the connection but never answers is no use.
  process_.kill();
  attempt.drain(kDrain);
  return nullptr;
}

void OfficeInstance::pause(milliseconds time) {
  const auto until = steady_clock::now() + time;
  do {
    if (pump_)
      pump_();
    std::this_thread::sleep_for(milliseconds(5));
  } while (steady_clock::now() < until);
}

bool OfficeInstance::alive() {
  return connection_ && !connection_->broken() && process_.running();
}

OfficeReadResult OfficeInstance::read(const QString& url, ExtensionGroup group) {
  std::shared_ptr<UnoConnection> connection = connection_;
  DeadlineCall<OfficeReadResult> call(
      [connection, url, group] { return connection->read(url, group); });
  if (std::optional<OfficeReadResult> result = call.wait(limits_.load, pump_)) {
    // A failure may be the office's end: the reason is then the end.
    if (result->outcome != OfficeReadResult::Outcome::Read && !process_.running())
      result->outcome = OfficeReadResult::Outcome::ConnectionLost;
    return *result;
  }
  process_.kill();
  call.drain(kDrain);
  return {OfficeReadResult::Outcome::TimedOut, QString(), {}};
}

OfficeStoreResult OfficeInstance::storeClean(const QString& sourceUrl, const QString& targetUrl,
                                             ExtensionGroup group, const OfficeCleanSteps& steps) {
  std::shared_ptr<UnoConnection> connection = connection_;
  DeadlineCall<OfficeStoreResult> call([connection, sourceUrl, targetUrl, group, steps] {
    return connection->storeClean(sourceUrl, targetUrl, group, steps);
  });
  if (std::optional<OfficeStoreResult> result = call.wait(limits_.load, pump_)) {
    if (result->outcome != OfficeStoreResult::Outcome::Stored && !process_.running())
      result->outcome = OfficeStoreResult::Outcome::ConnectionLost;
    return *result;
  }
  process_.kill();
  call.drain(kDrain);
  return {OfficeStoreResult::Outcome::TimedOut, QString()};
}
