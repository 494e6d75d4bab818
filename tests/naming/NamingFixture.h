#pragma once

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
