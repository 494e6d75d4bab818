#include "LaunchArguments.h"

#include <filesystem>
#include <system_error>

namespace {

// Byte for byte like the command line's own paths: a trailing "/" or "/."
// would leave the zone an empty name or ".", a last ".." the name "..", so
// those name the folder by its own name instead.
QByteArray absolutePath(const QByteArray& argument, const QByteArray& currentFolder) {
  QByteArray path = argument.startsWith('/') ? argument : currentFolder + '/' + argument;
  for (;;) {
    if (path.size() > 1 && path.endsWith('/'))
      path.chop(1);
    else if (path.endsWith("/."))
      path.chop(1);
    else
      break;
  }
  if (path.endsWith("/..")) {
    std::error_code error;
    const auto folder = std::filesystem::canonical(path.toStdString(), error);
    if (!error)
      return QByteArray::fromStdString(folder.native());
  }
  return path;
}

std::optional<int> zoneNumber(const QByteArray& text) {
  bool ok = false;
  const int zone = text.toInt(&ok);
  if (!ok || zone < 1 || zone > 9)
    return std::nullopt;
  return zone;
}

LaunchArguments failure(const char* reason) {
  LaunchArguments result;
  result.error = QString::fromUtf8(reason);
  return result;
}

// zone 0: the paths of --clean.
LaunchArguments pathsRun(const QByteArrayList& rest, int zone, const QByteArray& currentFolder) {
  qsizetype first = 0;
  if (!rest.isEmpty() && rest.first() == "--")
    first = 1;
  if (first >= rest.size())
    return failure(zone == 0 ? "--clean needs at least one path"
                             : "--zone needs at least one path after the zone number");
  ZoneRequest request{zone, {}, zone == 0};
  for (qsizetype i = first; i < rest.size(); ++i) {
    if (rest.at(i).isEmpty())
      return failure("an empty path was given");
    if (!rest.at(i).startsWith('/') && currentFolder.isEmpty())
      return failure("the current folder is gone: give absolute paths");
    request.paths << absolutePath(rest.at(i), currentFolder);
  }
  LaunchArguments result;
  result.request = request;
  return result;
}

} // namespace

LaunchArguments LaunchArguments::parse(const QByteArrayList& arguments,
                                       const QByteArray& currentFolder) {
  LaunchArguments result;
  bool afterOption = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QByteArray& arg = arguments.at(i);
    if (arg == kZoneOption) {
      if (i + 1 >= arguments.size())
        return failure("--zone needs a zone number");
      const auto zone = zoneNumber(arguments.at(i + 1));
      if (!zone)
        return failure("--zone must be a number from 1 to 9");
      LaunchArguments run = pathsRun(arguments.mid(i + 2), *zone, currentFolder);
      run.help = result.help;
      return run;
    }
    if (arg == kCleanOption) {
      LaunchArguments run = pathsRun(arguments.mid(i + 1), 0, currentFolder);
      run.help = result.help;
      return run;
    }
    if (arg == "--help" || arg == "-h") {
      result.help = true;
    } else if (arg.startsWith('-')) {
      afterOption = !arg.startsWith("--");
      continue;
    } else if (!afterOption) {
      return failure("paths need --zone N or --clean before them");
    }
    afterOption = false;
  }
  return result;
}

LaunchArguments LaunchArguments::parse(int argc, char** argv) {
  QByteArrayList arguments;
  for (int i = 1; i < argc; ++i)
    arguments << QByteArray(argv[i]);
  std::error_code error;
  const auto folder = std::filesystem::current_path(error);
  return parse(arguments, error ? QByteArray() : QByteArray::fromStdString(folder.native()));
}

int LaunchArguments::toolkitArgumentCount(const QByteArrayList& arguments) {
  int count = 0;
  while (count < arguments.size() && arguments.at(count) != kZoneOption &&
         arguments.at(count) != kCleanOption && arguments.at(count) != "--")
    ++count;
  return count;
}

QString LaunchArguments::usage() {
  return QStringLiteral("usage: tessaly [--zone N [--] PATH... | --clean [--] PATH...]\n"
                        "\n"
                        "Starts the drop panel program, or brings the one that runs forward.\n"
                        "\n"
                        "  --zone N PATH...  run zone N (1-9) on the paths as if they had been\n"
                        "                    dropped on it: the program that runs takes them,\n"
                        "                    else a new one starts; the zone must be enabled.\n"
                        "                    Everything after N is a path.\n"
                        "  --clean PATH...   offer clean copies of the files: the program that\n"
                        "                    runs opens its clean-copy dialog for them, else a\n"
                        "                    new one starts. Everything after it is a path.\n"
                        "  --help            show this text\n");
}
