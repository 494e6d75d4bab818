#pragma once

#include "CleanOptions.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What one run of the command line was asked to do.
struct CliOptions {
  enum class Action { Drop, Undo, History, Clean };

  Action action = Action::Drop;
  int zone = 0;
  QString configDir;            // empty: the data folder the desktop program would use
  std::optional<QDateTime> now; // empty: the clock
  QStringList paths;            // absolute, in the order given
  QStringList leftAlone;        // paths that are not valid UTF-8, percent-escaped
  bool help = false;
  std::optional<qint64> undoId; // empty: the last drop not yet undone
  bool json = false;            // the history or the clean copies as JSON
  CleanOptions clean;           // what a clean copy removes beyond the defaults

  // Parses the arguments (without the program name). On a usage error the
  // result is empty and error holds a one-line reason. undecodable: the
  // places of arguments that are not valid UTF-8, given percent-escaped; as
  // paths they are left alone, anywhere else they are a usage error.
  static std::optional<CliOptions> parse(const QStringList& arguments, QString& error,
                                         const QSet<qsizetype>& undecodable = {});
  static QString usage();
};
