#pragma once

#include "DropDispatcher.h"
#include "NamingContext.h"
#include "QtPrinters.h"
#include "RecordingPropertyCheckPort.h"
#include "RecordingUserPort.h"
#include "TempDir.h"

#include <QDirIterator>
#include <QMap>

#include <filesystem>

#include <gtest/gtest.h>

// Files of a test folder by path relative to it: a folder is written with a
// trailing "/" and no content, a symbolic link as "->" and its text.
// Anything that left the folder shows as "../".
using Files = QMap<QString, QByteArray>;

inline void PrintTo(const Files& files, std::ostream* os) {
  *os << "{";
  for (auto it = files.cbegin(); it != files.cend(); ++it)
    *os << " " << it.key().toStdString() << "=" << it.value().toStdString();
  *os << " }";
}

// A fresh working folder inside a fresh temporary folder, the settings, and
// recorders for what the operations show and report.
class NamingFixture : public ::testing::Test {
protected:
  TempDir tmp;
  QString work = tmp.mkdir(QStringLiteral("work"));
  TDropSettings settings;
  RecordingUserPort user;
  RecordingPropertyCheckPort property;
  NamingContext context{settings, user, property};

  QString at(const QString& name) const { return work + u'/' + name; }

  // Header 「秘」 on the header zones, and a four-character footer "_bak".
  void useSecretHeaderAndBakFooter() {
    settings.HdrList = {QStringLiteral("（なし）"), QStringLiteral("「秘」")};
    settings.SlotList = settings.HdrList;
    settings.HDCmbBx = {1, 1, 1, 1, 1, 0};
    settings.FTCmbBx1 = 3; // four characters
    settings.FStr_Num = 2;
    settings.FTCmbBx2 = QStringLiteral("_bak");
  }

  // Drops the named files of the working folder on a zone, as the panel
  // does, telling the recorder what became of them.
  void dropRecorded(DropRecorder& recorder, int zone, const QStringList& names) {
    NamingContext recorded{settings, user, property, systemClock(), recorder};
    DropDispatcher dispatcher(recorded);
    QStringList paths;
    for (const QString& name : names)
      paths << at(name);
    dispatcher.zoneEntered(zone);
    dispatcher.drop(paths);
  }

  void create(const Files& files) const {
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
      if (it.key().endsWith(u'/'))
        tmp.mkdir(QStringLiteral("work/") + it.key());
      else if (it.value().startsWith("->"))
        std::filesystem::create_symlink(it.value().mid(2).toStdString(),
                                        at(it.key()).toStdString());
      else
        tmp.write(QStringLiteral("work/") + it.key(), it.value());
    }
  }

  // Everything below the temporary folder, relative to the working folder.
  Files snapshot() const {
    Files files;
    const QDir base(work);
    QDirIterator it(tmp.path(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString rel = base.relativeFilePath(path);
      if (rel == u".")
        continue;
      if (it.fileInfo().isSymLink())
        files.insert(rel, "->" + QByteArray::fromStdString(
                                     std::filesystem::read_symlink(path.toStdString()).string()));
      else if (it.fileInfo().isDir())
        files.insert(rel + u'/', QByteArray());
      else
        files.insert(rel, tmp.read(QDir(tmp.path()).relativeFilePath(path)));
    }
    return files;
  }
};
