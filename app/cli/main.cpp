#include "CliOptions.h"
#include "CliRunner.h"
#include "FileManagerCommand.h"
#include "InspectCommand.h"
#include "NativePath.h"

#include <QCoreApplication>
#include <QTextStream>

#include <optional>

namespace {

// The arguments as the system gave them. Names on disk are UTF-8 bytes; an
// argument that is not valid UTF-8 has no faithful QString (Qt would put
// replacement characters in, naming another file), so it is refused.
std::optional<QStringList> utf8Arguments(int argc, char* argv[], QString& error) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) {
    const std::optional<QString> argument = fromNativePath(argv[i]);
    if (!argument) {
      error = QStringLiteral("argument %1 is not valid UTF-8 (%2); such names are left alone")
                  .arg(i)
                  .arg(QString::fromLatin1(QByteArray(argv[i]).toPercentEncoding("/")));
      return std::nullopt;
    }
    arguments << *argument;
  }
  return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);

  if (const auto status = FileManagerCommand::runIfAsked(app.arguments().mid(1), out, err))
    return *status;
  QString error;
  const auto arguments = utf8Arguments(argc, argv, error);
  if (arguments)
    if (const auto status = InspectCommand::runIfAsked(*arguments, out, err))
      return *status;
  const auto options = arguments ? CliOptions::parse(*arguments, error) : std::nullopt;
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
