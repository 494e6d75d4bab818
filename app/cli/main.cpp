#include "CliOptions.h"
#include "CliRunner.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);

  QString error;
  const auto options = CliOptions::parse(app.arguments().mid(1), error);
  if (!options) {
    err << "tessaly-cli: " << error << '\n' << "Try 'tessaly-cli --help'.\n";
    return 2;
  }
  if (options->help) {
    out << CliOptions::usage();
    return 0;
  }
  return runCli(*options, out, err);
}
