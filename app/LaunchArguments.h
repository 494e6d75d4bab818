#pragma once

#include "ZoneRequest.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <optional>

// The command line of the desktop program:
// `tessaly [--zone N [--] PATH... | --clean [--] PATH...]`. Everything after
// the zone number or --clean is a path, made absolute against the folder the
// program was started in. Options before them are left to Qt (-platform,
// -display ...), and so is a bare word right after one of them: it is that
// option's value. Qt never sees what follows --zone, --clean or --: it would
// take a file named -platformpluginpath for its option.
struct LaunchArguments {
  inline static const QByteArray kZoneOption = QByteArrayLiteral("--zone");
  inline static const QByteArray kCleanOption = QByteArrayLiteral("--clean");

  std::optional<ZoneRequest> request;
  bool help = false;
  QString error; // a usage error, one line

  // arguments without the program name.
  static LaunchArguments parse(const QByteArrayList& arguments, const QByteArray& currentFolder);
  static LaunchArguments parse(int argc, char** argv);
  // How many arguments, from the first, are Qt's to read.
  static int toolkitArgumentCount(const QByteArrayList& arguments);
  static QString usage();
};
