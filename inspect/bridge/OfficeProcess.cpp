#include "OfficeProcess.h"

#include "ChildProcess.h"
#include "OfficeEnding.h"
#include "Utf8ChildEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr int kSignalWaitMs = 3000;

} // namespace

OfficeProcess::~OfficeProcess() {
  kill();
}

QString OfficeProcess::findProgram() {
  const QString launcher = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (launcher.isEmpty())
    return QString();
  // soffice is a launcher that runs the office as a child of its own: the
  // kernel's parent-death signal would end only the launcher. The office
  // binary beside the launcher's real location is what we start instead.
  const QFileInfo real(QFileInfo(launcher).canonicalFilePath());
  const QFileInfo office(real.dir().filePath(QStringLiteral("soffice.bin")));
  return office.isFile() && office.isExecutable() ? office.filePath() : launcher;
}

QStringList OfficeProcess::arguments(const QString& profileUrl, const QString& pipeName) {
  return {QStringLiteral("--headless"),
          QStringLiteral("--invisible"),
          QStringLiteral("--norestore"),
          QStringLiteral("--nolockcheck"),
          QStringLiteral("--nologo"),
          QStringLiteral("--nodefault"),
          QStringLiteral("-env:UserInstallation=") + profileUrl,
          QStringLiteral("--accept=pipe,name=%1;urp;").arg(pipeName)};
}

bool OfficeProcess::start(const QString& program, const QString& profileUrl,
                          const QString& pipeName, QString& problem) {
  process_->setProgram(program);
  process_->setArguments(arguments(profileUrl, pipeName));
  process_->setStandardInputFile(QProcess::nullDevice());
  process_->setStandardOutputFile(QProcess::nullDevice());
  process_->setStandardErrorFile(QProcess::nullDevice());
  process_->setWorkingDirectory(QDir::rootPath());
  // The office maps document URLs to file names through its character type.
  process_->setProcessEnvironment(withUtf8CharacterType(QProcessEnvironment::systemEnvironment()));
  // QProcess starts the child from the calling thread, which is the main
  // thread: the parent-death signal follows that thread. A launcher's own
  // children stay in the group and are ended with it.
  const int parent = platform::currentProcessId();
  process_->setChildProcessModifier([parent] {
    platform::leadOwnProcessGroup();
    platform::killWhenParentEnds(parent);
  });
  process_->start();
  if (!process_->waitForStarted()) {
    problem = process_->errorString();
    return false;
  }
  leader_ = int(process_->processId());
  return true;
}

bool OfficeProcess::running() {
  if (process_->state() == QProcess::NotRunning)
    return false;
  process_->waitForFinished(0);
  return process_->state() != QProcess::NotRunning;
}

void OfficeProcess::end(std::chrono::milliseconds grace) {
  if (process_->state() == QProcess::NotRunning)
    return;
  if (process_->waitForFinished(int(grace.count()))) {
    endGroup(); // what a launcher may have left behind
    return;
  }
  signalGroup(platform::EndSignal::Ask);
  if (process_->waitForFinished(kSignalWaitMs)) {
    endGroup();
    return;
  }
  kill();
}

void OfficeProcess::endLater(std::chrono::milliseconds grace, std::shared_ptr<const void> inUse) {
  // An office that ended earlier is not signalled: its group id may be another's by now.
  if (process_->state() == QProcess::NotRunning)
    return;
  OfficeEnding::begin(std::exchange(process_, std::make_unique<QProcess>()), leader_, grace,
                      std::chrono::milliseconds(kSignalWaitMs), std::move(inUse));
}

void OfficeProcess::kill() {
  if (process_->state() == QProcess::NotRunning)
    return;
  signalGroup(platform::EndSignal::Force);
  process_->kill();
  process_->waitForFinished(kSignalWaitMs);
}

void OfficeProcess::signalGroup(platform::EndSignal signal) {
  if (process_->state() != QProcess::NotRunning)
    platform::signalProcessGroup(int(process_->processId()), signal);
}

void OfficeProcess::endGroup() {
  // The group outlives its leader while any member is left; its id cannot be
  // taken by another process until then.
  if (leader_ > 1)
    platform::signalProcessGroup(leader_, platform::EndSignal::Force);
}
