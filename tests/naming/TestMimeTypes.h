#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Registers the file types the naming tests rely on in a private
// $XDG_DATA_HOME, so results do not depend on what the machine knows.
// Must run before the first use of the MIME database in the process.
inline void registerTestMimeTypes() {
  static QTemporaryDir home;
  static const bool done = [] {
    const QString packages = home.filePath(QStringLiteral("mime/packages"));
    QDir().mkpath(packages);
    QFile xml(packages + QStringLiteral("/tessaly-test.xml"));
    if (!xml.open(QIODevice::WriteOnly))
      return false;
    xml.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-tessaly-test">
    <comment>Tessaly test type</comment>
    <glob pattern="*.docx"/>
    <glob pattern="*.xlsx"/>
    <glob pattern="*.txt"/>
    <glob pattern="*.001"/>
    <glob pattern="*.tslyreg"/>
  </mime-type>
</mime-info>
)");
    xml.close();
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    const int rc = QProcess::execute(QStringLiteral("update-mime-database"),
                                     {home.filePath(QStringLiteral("mime"))});
    return rc == 0;
  }();
  if (!done)
    qFatal("could not register the test MIME types");
}
