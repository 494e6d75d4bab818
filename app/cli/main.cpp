#include "CliOptions.h"
#include "CliRunner.h"
#include "FileManagerCommand.h"
#include "InspectCommand.h"
#include "NativePath.h"
#include "ProcessSignals.h"
#include "UndecodableNames.h"

#include <QCoreApplication>
#include <QTextStream>

#include <optional>

namespace {

// The arguments as the system gave them. Names on disk are UTF-8 bytes; an
// argument that is not valid UTF-8 has no faithful QString (Qt would put
// replacement characters in, naming another file): it is kept percent-escaped
// and its place noted, so that such a path is left alone.
QStringList commandArguments(int argc, char* argv[], QSet<qsizetype>& undecodable) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) {
    if (const std::optional<QString> argument = fromNativePath(argv[i])) {
      arguments << *argument;
    } else {
      undecodable.insert(arguments.size());
      arguments << UndecodableNames::escaped(QByteArray(argv[i]));
    }
  }
  return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
  platform::reportWriteLimitsAsErrors();
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);

  if (const auto status = FileManagerCommand::runIfAsked(app.arguments().mid(1), out, err))
    return *status;
  QString error;
  QSet<qsizetype> undecodable;
  const QStringList arguments = commandArguments(argc, argv, undecodable);
  if (const auto status = InspectCommand::runIfAsked(arguments, undecodable, out, err))
    return *status;
  const auto options = CliOptions::parse(arguments, error, undecodable);
  if (!options) {
    err << "tessaly-cli: " << error << '\n' << "Try 'tessaly-cli --help'.\n";
    return 2;
  }
  if (options->help) {
    out << CliOptions::usage() << InspectCommand::usage() << FileManagerCommand::usage();
    return 0;
  }
  return runCli(*options, out, err);
}
