#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TDropSettings;

// What lets file managers run the enabled zones on the files selected in
// them, and open the clean-copy dialog for them: a Dolphin service menu and
// Nautilus and Caja scripts, the property report among them. None is an application for a file
// type: installing them never changes what opens a file by default. Every file carries a marker
// line, so that only ours are ever replaced or removed.
class FileManagerActions {
public:
  // The user's folders the files go to.
  struct Folders {
    QString dataHome;   // $XDG_DATA_HOME, else ~/.local/share
    QString configHome; // $XDG_CONFIG_HOME, else ~/.config

    static Folders ofProcess();
    QString serviceMenu() const;
    // An "Open with" entry of earlier versions: the report became the
    // default application for documents once the desktop's cache listed it.
    // Only ever removed.
    QString formerOpenWithEntry() const;
    // Submenus of their own, which hold nothing but our scripts.
    QStringList scriptFolders() const;
  };

  struct File {
    QString path;
    QByteArray content;
    bool executable = false;
  };

  static constexpr char kMarker[] = "X-Tessaly-Action=true";

  // The files for the zones the settings enable and for clean copies (none
  // when no zone is enabled), in the interface language; program is the
  // absolute path of the desktop program they start.
  static QList<File> build(const TDropSettings& settings, const QString& program,
                           const Folders& folders);
  static bool isOurs(const QByteArray& content);
  // Whether a script and a desktop entry can carry the program's path
  // faithfully: an absolute one without control characters.
  static bool isUsableProgram(const QString& program);
};
