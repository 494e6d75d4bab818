#pragma once

#include "DropJournal.h"
#include "NamingFixture.h"
#include "ScopedEnvironment.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

// Real files, a real journal and the desktop's trash, all in temporary
// folders of the test: HOME and XDG_DATA_HOME point into one of them, so
// that the trash is the test's own.
class JournalFixture : public NamingFixture {
protected:
  TempDir home;
  ScopedEnvironment environment;
  QStringList warnings;
  std::unique_ptr<DropJournal> journal;

  void SetUp() override {
    environment.set("HOME", home.mkdir(u"home"_s));
    environment.set("XDG_DATA_HOME", home.mkdir(u"data"_s));
    journal = openJournal(DropSource::Panel);
    useSecretHeaderAndBakFooter();
  }

  QString journalFile() const { return home.file(u"state/tessaly/journal.sqlite"_s); }

  std::unique_ptr<DropJournal> openJournal(DropSource source) {
    return std::make_unique<DropJournal>(journalFile(), source,
                                         [this](const JournalWarning& w) { warnings << w.detail; });
  }

  void drop(int zone, const QStringList& names) { dropRecorded(journal->recorder(), zone, names); }

  // Files with random content of some size, so that a checksum tells them apart.
  void createRandom(const QStringList& names) const {
    Files files;
    for (const QString& name : names) {
      if (name.endsWith(u'/')) {
        files.insert(name, {});
        continue;
      }
      QByteArray content(4096 + int(QRandomGenerator::global()->bounded(4096)), Qt::Uninitialized);
      QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(content.data()),
                                            content.size() / 4);
      files.insert(name, content);
    }
    create(files);
  }

  // Every entry below the folder with the SHA-256 of each file's content;
  // a folder is written with a trailing "/".
  static QMap<QString, QByteArray> checksums(const QString& folder) {
    QMap<QString, QByteArray> sums;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString rel = QDir(folder).relativeFilePath(path);
      if (it.fileInfo().isDir() && !it.fileInfo().isSymLink()) {
        sums.insert(rel + u'/', {});
        continue;
      }
      QFile file(path);
      file.open(QIODevice::ReadOnly);
      sums.insert(rel, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return sums;
  }

  QMap<QString, QByteArray> workSums() const { return checksums(work); }
  QString trash(const QString& sub) const { return home.file(u"data/Trash/"_s + sub); }
  QMap<QString, QByteArray> trashed() const { return checksums(trash(u"files"_s)); }

  // The original path each trashed item's info entry gives.
  QMap<QString, QString> trashInfo() const {
    QMap<QString, QString> paths;
    const QDir info(trash(u"info"_s));
    for (const QString& name : info.entryList(QDir::Files | QDir::Hidden)) {
      QFile file(info.filePath(name));
      file.open(QIODevice::ReadOnly);
      for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("Path="))
          paths.insert(name, QUrl::fromPercentEncoding(line.mid(5)));
      }
    }
    return paths;
  }

  void clearFolders() {
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    QDir(trash(QString())).removeRecursively();
  }
};
