#pragma once

#include "DropRecorder.h"

#include <QDir>
#include <QStringList>

// Notes every report of a drop as a line, with paths relative to a base
// folder: "start 2 3", "rename a → b", "copy a → b", "replace a → b",
// "replace, source removed a → b", "folder a → b", "end".
class RecordingDropRecorder : public DropRecorder {
public:
  explicit RecordingDropRecorder(QString base = QString())
      : base_(std::move(base)) {}

  QStringList events;

  void dropStarted(int zone, qsizetype items) override {
    events << QStringLiteral("start %1 %2").arg(zone).arg(items);
  }
  void dropEnded() override { events << QStringLiteral("end"); }
  void renamed(const QString& from, const QString& to) override { note(u"rename", from, to); }
  void copied(const QString& source, const QString& copy) override { note(u"copy", source, copy); }
  void replaced(const QString& source, const QString& target, bool sourceRemoved) override {
    note(sourceRemoved ? u"replace, source removed" : u"replace", source, target);
  }
  void folderBackedUp(const QString& source, const QString& backup) override {
    note(u"folder", source, backup);
  }

private:
  void note(QStringView what, const QString& a, const QString& b) {
    events << what.toString() + u' ' + relative(a) + QStringLiteral(" → ") + relative(b);
  }
  QString relative(const QString& path) const {
    return base_.isEmpty() ? path : QDir(base_).relativeFilePath(path);
  }

  QString base_;
};
