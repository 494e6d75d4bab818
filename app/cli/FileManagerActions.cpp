#include "FileManagerActions.h"

#include "BilingualText.h"
#include "TDropSettings.h"
#include "ZoneCaption.h"

#include <QDir>
#include <QStandardPaths>

namespace {

const BilingualText kZoneLabel{u"ゾーン%1 %2", u"Zone %1 %2"};
const BilingualText kCleanLabel{u"クリーンコピーを作成", u"Make clean copy"};
// What the action starts the program with, before the selected files.
const QString kCleanArguments = QStringLiteral("--clean");
const QString kSubmenu = QStringLiteral("Tessaly");

QList<int> enabledZones(const TDropSettings& s) {
  QList<int> zones;
  for (int zone = 1; zone <= 9; ++zone) {
    if (s.FldChkBx.at(size_t(zone - 1)))
      zones << zone;
  }
  return zones;
}

QString label(const TDropSettings& s, int zone) {
  return kZoneLabel.in(s.LangNum).arg(zone).arg(zoneCaption(s, zone)).trimmed();
}

// One line of a desktop entry's value: no line break may end it early.
QString entryValue(QString text) {
  text.replace(u'\\', QStringLiteral("\\\\"));
  text.replace(u'\n', QStringLiteral("\\n"));
  text.replace(u'\r', QStringLiteral("\\r"));
  text.replace(u'\t', QStringLiteral("\\t"));
  return text;
}

// The program as arguments of Exec: quoted, with the characters special
// inside quotes escaped, then written as a desktop entry value. Launchers
// look for the first word as a file before they undo "%%" (GLib refuses the
// entry then): env comes first, so a program whose path holds "%" is found.
QString execProgram(const QString& program) {
  QString quoted;
  for (const QChar c : program) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
      quoted += u'\\';
    quoted += c;
  }
  quoted.replace(u'%', QStringLiteral("%%"));
  return QStringLiteral("/usr/bin/env ") + entryValue(u'"' + quoted + u'"');
}

QString shellQuoted(const QString& text) {
  QString quoted = text;
  quoted.replace(u'\'', QStringLiteral("'\\''"));
  return u'\'' + quoted + u'\'';
}

// A script's name is one path component on one line.
QString scriptName(const QString& label) {
  QString name = label;
  for (QChar& c : name) {
    if (c == u'/')
      c = u'_';
    else if (c.category() == QChar::Other_Control)
      c = u' ';
  }
  return name;
}

QString zoneArguments(int zone) {
  return QStringLiteral("--zone ") + QString::number(zone);
}

QByteArray script(const QString& program, const QString& arguments, const QString& label) {
  // Both file managers give the selected files as arguments.
  return QStringLiteral("#!/bin/sh\n"
                        "# %1\n"
                        "# %2: Tessaly on the selected files.\n"
                        "exec %3 %4 -- \"$@\"\n")
      .arg(QLatin1String(FileManagerActions::kMarker), label.simplified(), shellQuoted(program),
           arguments)
      .toUtf8();
}

QString serviceAction(const QString& id, const QString& label, const QString& program,
                      const QString& arguments) {
  return QStringLiteral("\n[Desktop Action %1]\n"
                        "Name=%2\n"
                        "Icon=tessaly\n"
                        "Exec=%3 %4 %F\n")
      .arg(id, entryValue(label), execProgram(program), arguments);
}

QByteArray serviceMenu(const TDropSettings& s, const QString& program, const QList<int>& zones) {
  QStringList ids;
  for (int zone : zones)
    ids << QStringLiteral("zone%1").arg(zone);
  ids << QStringLiteral("clean");
  QString text = QStringLiteral("[Desktop Entry]\n"
                                "Type=Service\n"
                                "ServiceTypes=KonqPopupMenu/Plugin\n"
                                "MimeType=all/all;\n"
                                "Actions=%1;\n"
                                "X-KDE-Submenu=%2\n"
                                "X-KDE-Protocols=file\n"
                                "%3\n")
                     .arg(ids.join(u';'), kSubmenu, QLatin1String(FileManagerActions::kMarker));
  for (int zone : zones)
    text += serviceAction(QStringLiteral("zone%1").arg(zone), label(s, zone), program,
                          zoneArguments(zone));
  text +=
      serviceAction(QStringLiteral("clean"), kCleanLabel.in(s.LangNum), program, kCleanArguments);
  return text.toUtf8();
}

} // namespace

FileManagerActions::Folders FileManagerActions::Folders::ofProcess() {
  return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
          QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
}

QString FileManagerActions::Folders::serviceMenu() const {
  return dataHome + QStringLiteral("/kio/servicemenus/tessaly-zones.desktop");
}

QString FileManagerActions::Folders::formerOpenWithEntry() const {
  return dataHome + QStringLiteral("/applications/tessaly-properties.desktop");
}

QStringList FileManagerActions::Folders::scriptFolders() const {
  return {dataHome + QStringLiteral("/nautilus/scripts/") + kSubmenu,
          configHome + QStringLiteral("/caja/scripts/") + kSubmenu};
}

QList<FileManagerActions::File> FileManagerActions::build(const TDropSettings& settings,
                                                          const QString& program,
                                                          const Folders& folders) {
  QList<File> files;
  const QList<int> zones = enabledZones(settings);
  if (zones.isEmpty())
    return files;
  files.append({folders.serviceMenu(), serviceMenu(settings, program, zones), true});
  for (const QString& folder : folders.scriptFolders()) {
    for (int zone : zones) {
      const QString name = label(settings, zone);
      files.append(
          {folder + u'/' + scriptName(name), script(program, zoneArguments(zone), name), true});
    }
    const QString clean = kCleanLabel.in(settings.LangNum);
    files.append(
        {folder + u'/' + scriptName(clean), script(program, kCleanArguments, clean), true});
  }
  return files;
}

bool FileManagerActions::isOurs(const QByteArray& content) {
  const QByteArray marker(kMarker);
  for (const QByteArray& line : content.split('\n')) {
    if (line == marker || line == "# " + marker)
      return true;
  }
  return false;
}

bool FileManagerActions::isUsableProgram(const QString& program) {
  for (const QChar c : program) {
    if (c.category() == QChar::Other_Control)
      return false;
  }
  return program.startsWith(u'/');
}
