#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A fresh folder per test, with small helpers for real files in it.
class TempDir {
public:
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

  QString write(const QString& name, const QByteArray& content = QByteArray("x")) const {
    const QString full = file(name);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly))
      f.write(content);
    return full;
  }
  QString mkdir(const QString& name) const {
    QDir().mkpath(file(name));
    return file(name);
  }
  QByteArray read(const QString& name) const {
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool exists(const QString& name) const { return QFileInfo::exists(file(name)); }
  // Names in the folder, sorted, hidden ones included.
  QStringList entries(const QString& sub = QString()) const {
    return QDir(file(sub)).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }

private:
  QTemporaryDir dir_;
};
