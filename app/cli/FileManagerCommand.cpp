/*
 * Handles the two file-manager-action options of the command line. runIfAsked looks for them
 * before any "--" and parse checks the arguments into a Request. Then either install loads the
 * settings, builds the action files and hands them to ActionInstaller, or ActionInstaller takes
 * them out of the same process folders. finish lists each path written or removed on out and each
 * problem on err, and turns the report into the exit status 0, 1 or 2.
 */
#include "FileManagerCommand.h"

#include "ActionInstaller.h"
#include "CliSettings.h"
#include "FileManagerActions.h"
#include "TDropSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

const QString kInstall = QStringLiteral("--install-file-manager-actions");
const QString kRemove = QStringLiteral("--remove-file-manager-actions");

constexpr int kDone = 0;
constexpr int kLeftUndone = 1;
constexpr int kUsage = 2;

struct Request {
  bool install = false;
  QString configDir;
};

// Besides the two options, the only argument accepted is --config DIR, and only with install. For
// example, "--remove-file-manager-actions --config x" fails with "... takes no argument --config".
// A --config with no value after it falls through to the same error.
std::optional<Request> parse(const QStringList& arguments, QString& error) {
  Request request;
  request.install = arguments.contains(kInstall);
  if (request.install && arguments.contains(kRemove)) {
    error = QStringLiteral("%1 and %2 exclude each other").arg(kInstall, kRemove);
    return std::nullopt;
  }
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments.at(i);
    if (arg == kInstall || arg == kRemove)
      continue;
    if (request.install && arg == QLatin1String("--config") && i + 1 < arguments.size()) {
      // Made absolute against the current folder before the settings are loaded from it.
      request.configDir = QDir(arguments.at(++i)).absolutePath();
      continue;
    }
    error =
        QStringLiteral("%1 takes no argument %2").arg(request.install ? kInstall : kRemove, arg);
    return std::nullopt;
  }
  return request;
}

// The status is 1 whenever report.ok() is false, even after some paths were listed as done.
int finish(const ActionInstaller::Report& report, const QStringList& done, QTextStream& out,
           QTextStream& err) {
  for (const QString& path : done)
    out << path << '\n';
  for (const QString& problem : report.problems)
    err << "tessaly-cli: " << problem << '\n';
  return report.ok() ? kDone : kLeftUndone;
}

int install(const Request& request, QTextStream& out, QTextStream& err) {
  TDropSettings settings;
  QString error;
  if (!CliSettings::load(settings, request.configDir, error)) {
    err << "tessaly-cli: " << error << '\n';
    return kUsage;
  }
  // The desktop program must sit in the same folder as this executable; this path is the one
  // handed to build.
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/tessaly");
  if (!FileManagerActions::isUsableProgram(program) || !QFileInfo(program).isExecutable()) {
    err << "tessaly-cli: the desktop program is not beside this one: " << program << '\n';
    return kLeftUndone;
  }
  // The same Folders serve both building and installing, so the files go where they were built
  // for.
  const FileManagerActions::Folders folders = FileManagerActions::Folders::ofProcess();
  const QList<FileManagerActions::File> files =
      FileManagerActions::build(settings, program, folders);
  const ActionInstaller::Report report = ActionInstaller(folders).install(files);
  if (files.isEmpty()) {
    err << "tessaly-cli: no zone is enabled in the settings: there is no action to install\n";
    return kLeftUndone;
  }
  return finish(report, report.written, out, err);
}

} // namespace

namespace FileManagerCommand {

// A zone run's path that looks like one of these options, as in "--zone 3 --
// --install-file-manager-actions", leaves this command out and gives nothing.
std::optional<int> runIfAsked(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  // After "--" every argument is a path of a zone run.
  const QStringList options = arguments.mid(0, arguments.indexOf(QStringLiteral("--")));
  if (!options.contains(kInstall) && !options.contains(kRemove))
    return std::nullopt;
  QString error;
  const auto request = parse(arguments, error);
  if (!request) {
    err << "tessaly-cli: " << error << '\n';
    return kUsage;
  }
  if (request->install)
    return install(*request, out, err);
  // Removing needs no settings: ActionInstaller works only from the process's folders.
  const ActionInstaller::Report report =
      ActionInstaller(FileManagerActions::Folders::ofProcess()).remove();
  return finish(report, report.removed, out, err);
}

QString usage() {
  return QStringLiteral(
      "\n"
      "       tessaly-cli --install-file-manager-actions [--config DIR]\n"
      "       tessaly-cli --remove-file-manager-actions\n"
      "\n"
      "Puts actions for the enabled zones into the user's file managers (a Dolphin\n"
      "service menu, Nautilus and Caja scripts), or takes them out again. What\n"
      "opens a file by default stays as it is. Files of the same name that\n"
      "Tessaly did not write are left alone. Each file written or removed is\n"
      "listed on standard output.\n");
}

} // namespace FileManagerCommand
