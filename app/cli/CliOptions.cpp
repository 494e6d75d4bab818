#include "CliOptions.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// A path from the shell, made absolute. ".." stays for the file system to
// resolve: after a symbolic link it names the link target's parent, which no
// rule on the text can know. A trailing "/" or "/." would leave the operations
// an empty name or ".", and a last ".." the name "..": those name the folder
// by its own name instead.
QString absolutePath(const QString& argument) {
  if (argument.isEmpty())
    return argument;
  QString path = argument.startsWith(QLatin1Char('/'))
                     ? argument
                     : QDir::currentPath() + QLatin1Char('/') + argument;
  for (;;) {
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
      path.chop(1);
    else if (path.endsWith(QLatin1String("/.")))
      path.chop(1);
    else
      break;
  }
  if (path.endsWith(QLatin1String("/.."))) {
    const QString folder = QFileInfo(path).canonicalFilePath();
    if (!folder.isEmpty())
      return folder;
  }
  return path;
}

std::optional<int> parseZone(const QString& text) {
  bool ok = false;
  const int zone = text.toInt(&ok);
  if (!ok || zone < 1 || zone > 9)
    return std::nullopt;
  return zone;
}

// A drop id: digits only, so that nothing else is taken for one.
std::optional<qint64> parseId(const QString& text) {
  const bool digits = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
    return c >= u'0' && c <= u'9';
  });
  bool ok = false;
  const qint64 id = digits ? text.toLongLong(&ok) : 0;
  if (!ok || id < 1)
    return std::nullopt;
  return id;
}

std::optional<QDateTime> parseNow(const QString& text) {
  const QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  if (!at.isValid())
    return std::nullopt;
  return at;
}

// The options that choose what a clean copy removes beyond the defaults.
struct CleanFlag {
  const char16_t* option;
  bool CleanOptions::*field;
};
constexpr CleanFlag CleanFlags[] = {
    {u"--remove-hidden", &CleanOptions::removeHidden},
    {u"--remove-notes", &CleanOptions::removeNotes},
    {u"--remove-attachments", &CleanOptions::removeAttachments},
    {u"--remove-macros", &CleanOptions::removeMacros},
    {u"--remove-links", &CleanOptions::removeLinks},
    {u"--force", &CleanOptions::force},
};

const CleanFlag* cleanFlag(const QString& arg) {
  for (const CleanFlag& flag : CleanFlags)
    if (arg == QStringView(flag.option))
      return &flag;
  return nullptr;
}

} // namespace

QString CliOptions::usage() {
  return QStringLiteral(
      "usage: tessaly-cli --zone N [--config DIR] [--now YYYY-MM-DDTHH:MM:SS] PATH...\n"
      "       tessaly-cli --undo [ID] [--config DIR]\n"
      "       tessaly-cli --history [--json] [--config DIR]\n"
      "       tessaly-cli --clean [--remove-hidden] [--remove-notes] [--remove-attachments]\n"
      "                   [--remove-macros] [--remove-links] [--force] [--json] [--config DIR]\n"
      "                   PATH...\n"
      "\n"
      "Runs drop zone N (1-9) of the panel on each PATH in order, with the user's settings.\n"
      "Drops on the renaming zones are kept in the journal of drops, for undo and history.\n"
      "\n"
      "  --zone N      the zone to run, 1 to 9, enabled on the panel or not\n"
      "  --config DIR  read the settings and lists from DIR instead of the data folder\n"
      "  --now T       local date and time for date footers (default: the clock)\n"
      "  --undo [ID]   undo the last drop not yet undone, or drop ID: renamed items get\n"
      "                their old names back, copies and backups go to the trash\n"
      "  --history     list the last 500 drops, newest first, with their steps\n"
      "  --json        with --history: the list as JSON; with --clean: the copies\n"
      "  --clean       write a clean copy beside each file (<name>_clean.<ext>), inspect\n"
      "                it again and keep it only when nothing that had to go remains;\n"
      "                the original is never changed. Always removed: properties naming\n"
      "                people, comments, tracked changes, ids, thumbnails, paths,\n"
      "                printers, picture metadata, PDF scripts. Removed only when asked:\n"
      "  --remove-hidden --remove-notes --remove-attachments --remove-macros\n"
      "  --remove-links  hidden content, speaker notes, attachments and embedded\n"
      "                objects, macros, links to other files\n"
      "  --force       clean a signed PDF too, breaking its signature\n"
      "  --help        show this text\n"
      "\n"
      "Messages go to standard error, property reports and the history to standard output.\n"
      "Exit status: 0 no message shown (an undo: every step undone; a clean: every\n"
      "copy made and proven clean), 1 at least one message, 2 usage error.\n");
}

std::optional<CliOptions> CliOptions::parse(const QStringList& arguments, QString& error,
                                            const QSet<qsizetype>& undecodable) {
  using Action = CliOptions::Action;
  CliOptions options;
  bool zoneGiven = false;
  bool cleanFlagGiven = false;
  int journalActions = 0;
  const auto refusedAsOption = [&](qsizetype at) {
    if (!undecodable.contains(at))
      return false;
    error = QStringLiteral("argument %1 is not valid UTF-8 (%2)").arg(at + 1).arg(arguments.at(at));
    return true;
  };
  const auto addPath = [&](qsizetype at) {
    if (undecodable.contains(at))
      options.leftAlone << arguments.at(at);
    else
      options.paths << absolutePath(arguments.at(at));
  };
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments.at(i);
    const bool takesValue = arg == QLatin1String("--zone") || arg == QLatin1String("--config") ||
                            arg == QLatin1String("--now");
    if (takesValue && i + 1 >= arguments.size()) {
      error = QStringLiteral("option %1 needs a value").arg(arg);
      return std::nullopt;
    }
    if ((takesValue || arg.startsWith(u'-')) && refusedAsOption(takesValue ? i + 1 : i))
      return std::nullopt;
    if (arg == QLatin1String("--help")) {
      options.help = true;
    } else if (arg == QLatin1String("--undo")) {
      options.action = Action::Undo;
      ++journalActions;
      // The id is optional: what follows is one only when it is no option.
      if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1Char('-'))) {
        options.undoId = parseId(arguments.at(++i));
        if (!options.undoId) {
          error = QStringLiteral("--undo takes the number of a drop");
          return std::nullopt;
        }
      }
    } else if (arg == QLatin1String("--history")) {
      options.action = Action::History;
      ++journalActions;
    } else if (arg == QLatin1String("--clean")) {
      options.action = Action::Clean;
      ++journalActions;
    } else if (const CleanFlag* flag = cleanFlag(arg)) {
      options.clean.*flag->field = true;
      cleanFlagGiven = true;
    } else if (arg == QLatin1String("--json")) {
      options.json = true;
    } else if (arg == QLatin1String("--zone")) {
      const auto zone = parseZone(arguments.at(++i));
      if (!zone) {
        error = QStringLiteral("--zone must be a number from 1 to 9");
        return std::nullopt;
      }
      options.zone = *zone;
      zoneGiven = true;
    } else if (arg == QLatin1String("--config")) {
      options.configDir = absolutePath(arguments.at(++i));
    } else if (arg == QLatin1String("--now")) {
      options.now = parseNow(arguments.at(++i));
      if (!options.now) {
        error = QStringLiteral("--now must read YYYY-MM-DDTHH:MM:SS");
        return std::nullopt;
      }
    } else if (arg == QLatin1String("--")) {
      for (++i; i < arguments.size(); ++i)
        addPath(i);
    } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
      error = QStringLiteral("unknown option %1").arg(arg);
      return std::nullopt;
    } else {
      addPath(i);
    }
  }
  if (options.help)
    return options;
  if (journalActions > 1) {
    error = QStringLiteral("--undo, --history and --clean cannot be combined");
    return std::nullopt;
  }
  if (options.json && options.action != Action::History && options.action != Action::Clean) {
    error = QStringLiteral("--json goes with --history or --clean");
    return std::nullopt;
  }
  if (cleanFlagGiven && options.action != Action::Clean) {
    error = QStringLiteral("--remove-... and --force go with --clean");
    return std::nullopt;
  }
  if (options.action == Action::Clean) {
    if (zoneGiven || options.now) {
      error = QStringLiteral("--clean takes no zone or time");
      return std::nullopt;
    }
    if (options.paths.isEmpty() && options.leftAlone.isEmpty()) {
      error = QStringLiteral("--clean needs at least one path");
      return std::nullopt;
    }
    return options;
  }
  if (options.action != Action::Drop) {
    if (zoneGiven || options.now || !options.paths.isEmpty() || !options.leftAlone.isEmpty()) {
      error = QStringLiteral("--undo and --history take no zone, time or path");
      return std::nullopt;
    }
    return options;
  }
  if (!zoneGiven) {
    error = QStringLiteral("--zone is required");
    return std::nullopt;
  }
  if (options.paths.isEmpty() && options.leftAlone.isEmpty()) {
    error = QStringLiteral("no path given");
    return std::nullopt;
  }
  return options;
}
