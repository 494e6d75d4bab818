#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// What one run of the command line was asked to do.
struct CliOptions {
  enum class Action { Drop, Undo, History };

  Action action = Action::Drop;
  int zone = 0;
  QString configDir;            // empty: the data folder the desktop program would use
  std::optional<QDateTime> now; // empty: the clock
  QStringList paths;            // absolute, in the order given
  bool help = false;
  std::optional<qint64> undoId; // empty: the last drop not yet undone
  bool json = false;            // the history as JSON

  // Parses the arguments (without the program name). On a usage error the
  // result is empty and error holds a one-line reason.
  static std::optional<CliOptions> parse(const QStringList& arguments, QString& error);
  static QString usage();
};
