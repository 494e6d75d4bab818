/*
 * Runs the --inspect command. runIfAsked decides whether --inspect stands before any "--", and
 * parse turns the arguments into a Request of options and paths. run then prints either one JSON
 * document or, for each file, the property report followed by the findings. exitStatus folds the
 * findings and any error message shown into 0, 1 or 3, and a usage error gives 2. A name that was
 * not valid UTF-8 is never opened: it becomes one unreadable finding.
 */
#include "InspectCommand.h"

#include "CliSettings.h"
#include "ConsolePropertyCheck.h"
#include "ConsoleUserPort.h"
#include "InspectionJson.h"
#include "TDropSettings.h"
#include "UndecodableNames.h"
#include "findings/FindingBuilder.h"
#include "findings/FindingEscape.h"
#include "findings/FindingSummary.h"
#include "findings/InspectFile.h"

#include <QDir>
#include <QTextStream>

namespace InspectCommand {

namespace {

constexpr int ExitNothing = 0;
constexpr int ExitUnreadable = 1;
constexpr int ExitUsage = 2;
constexpr int ExitFound = 3;

struct Request {
  bool json = false;
  QString configDir;
  QStringList paths;
  QStringList undecodablePaths; // percent-escaped
};

// An argument at an undecodable index goes to undecodablePaths whatever it looks like. A lone "-"
// and everything after "--" is a path, made absolute against the current folder. For example,
// "--inspect a.docx -- --json" gives two paths and leaves json false.
std::optional<Request> parse(const QStringList& arguments, const QSet<qsizetype>& undecodable,
                             QString& error) {
  Request request;
  bool onlyPaths = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments.at(i);
    if (undecodable.contains(i))
      request.undecodablePaths << arg;
    else if (onlyPaths || !arg.startsWith(u'-') || arg.size() == 1)
      request.paths << QDir::current().absoluteFilePath(arg);
    else if (arg == u"--")
      onlyPaths = true;
    else if (arg == u"--inspect")
      continue;
    else if (arg == u"--json")
      request.json = true;
    else if (arg == u"--config" && i + 1 < arguments.size())
      request.configDir = QDir::current().absoluteFilePath(arguments.at(++i));
    else if (arg == u"--config") {
      error = QStringLiteral("option --config needs a value");
      return std::nullopt;
    } else {
      error = QStringLiteral("%1 does not go with --inspect").arg(arg);
      return std::nullopt;
    }
  }
  // Options alone, with no path of either kind, are a usage error.
  if (request.paths.isEmpty() && request.undecodablePaths.isEmpty()) {
    error = QStringLiteral("--inspect needs at least one path");
    return std::nullopt;
  }
  return request;
}

// langNum 0 gives the Japanese texts, any other value the English ones. Value and where go through
// escapedForDisplay, and the count shows only when it is above 1.
void printFindings(const Inspection& inspection, int langNum, QTextStream& out) {
  out << (langNum == 0 ? QStringLiteral("その他に含まれる情報")
                       : QStringLiteral("Also in the file"))
      << '\n'
      << findingSummary(inspection.findings, langNum) << '\n';
  for (const Finding& finding : inspection.findings) {
    out << "  [" << categoryLabel(finding.category).in(langNum) << "] " << finding.what.in(langNum)
        << ": " << escapedForDisplay(finding.value);
    if (finding.count > 1)
      out << " (" << finding.count << ')';
    if (!finding.where.isEmpty())
      out << "  @ " << escapedForDisplay(finding.where);
    out << '\n';
  }
  out << '\n';
}

// An unreadable finding anywhere returns 1 at once, ahead of 3: a file with a comment beside an
// unreadable file gives 1. A message shown to the user also gives 1 even when nothing was found.
int exitStatus(const QList<Inspection>& inspections, bool messageShown) {
  bool found = false;
  for (const Inspection& inspection : inspections)
    for (const Finding& finding : inspection.findings) {
      if (finding.category == FindingCategory::Unreadable)
        return ExitUnreadable;
      found = true;
    }
  if (messageShown)
    return ExitUnreadable;
  return found ? ExitFound : ExitNothing;
}

// No text names such a file faithfully: reading it could read another one.
Inspection leftAlone(const QString& escapedPath) {
  return {escapedPath,
          {unreadableFinding(QStringLiteral("the name is not valid UTF-8"), QString())}};
}

int run(const Request& request, QTextStream& out, QTextStream& err) {
  QList<Inspection> inspections;
  for (const QString& path : request.undecodablePaths)
    inspections.append(leftAlone(path));
  // JSON mode loads no settings and writes no property report, so --config has no effect here.
  // Undecodable names show up as inspections with their unreadable finding.
  if (request.json) {
    for (const QString& path : request.paths)
      inspections.append(inspectFile(path));
    out << QString::fromUtf8(inspectionsJson(inspections));
    return exitStatus(inspections, false);
  }
  TDropSettings settings;
  QString error;
  if (!CliSettings::load(settings, request.configDir, error)) {
    err << "tessaly-cli: " << error << '\n';
    return ExitUsage;
  }
  ConsoleUserPort user(err);
  ConsolePropertyCheck report(settings, user, out, ReportReaders::standard());
  // In text mode, undecodable names are reported once in the settings' language instead of as
  // printed findings. Their inspections still count in exitStatus.
  if (!request.undecodablePaths.isEmpty())
    user.errorMessage(UndecodableNames::message(request.undecodablePaths, settings.LangNum));
  for (const QString& path : request.paths) {
    report.filePropertyCheck(8, path);
    inspections.append(inspectFile(path));
    printFindings(inspections.last(), settings.LangNum, out);
    // Each file's report reaches standard output before the next file is read.
    out.flush();
  }
  return exitStatus(inspections, user.shown() > 0);
}

} // namespace

std::optional<int> runIfAsked(const QStringList& arguments, const QSet<qsizetype>& undecodable,
                              QTextStream& out, QTextStream& err) {
  // An --inspect after "--" is a path of a zone run, not this command.
  const qsizetype end = arguments.indexOf(QStringLiteral("--"));
  const qsizetype at = arguments.indexOf(QStringLiteral("--inspect"));
  if (at < 0 || (end >= 0 && at > end))
    return std::nullopt;
  QString error;
  const std::optional<Request> request = parse(arguments, undecodable, error);
  if (!request) {
    err << "tessaly-cli: " << error << '\n' << "Try 'tessaly-cli --help'.\n";
    return ExitUsage;
  }
  return run(*request, out, err);
}

QString usage() {
  return QStringLiteral(
      "\n"
      "       tessaly-cli --inspect [--json] [--config DIR] PATH...\n"
      "\n"
      "Shows the property report of each file and everything else that travels with it:\n"
      "comments, tracked changes, hidden content, notes, links, paths, embedded files ...\n"
      "  --json        one JSON object per file instead: path and findings\n"
      "Exit status: 0 every file read and nothing found, 3 something found, 1 a file\n"
      "could not be read, 2 usage error.\n");
}

} // namespace InspectCommand
