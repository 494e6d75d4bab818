#include "CliOptions.h"
#include "CliRunner.h"
#include "FileManagerCommand.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);

  if (const auto status = FileManagerCommand::runIfAsked(app.arguments().mid(1), out, err))
    return *status;
  QString error;
  const auto options = CliOptions::parse(app.arguments().mid(1), error);
  if (!options) {
    err << "tessaly-cli: " << error << '\n' << "Try 'tessaly-cli --help'.\n";
    return 2;
  }
  if (options->help) {
    out << CliOptions::usage() << FileManagerCommand::usage();
    return 0;
  }
  return runCli(*options, out, err);
}
