#pragma once

#include <QString>
#include <QtGlobal>

// Where the renaming zones report what a drop did, step by step, so that a
// record of it can be kept (the journal of drops, injected by the program).
// Each step is reported only after the system call that made it succeeded.
// Reporting never changes what the drop does; the default keeps nothing.
class DropRecorder {
public:
  virtual ~DropRecorder() = default;

  // A drop on a renaming zone begins and ends; its steps come in between.
  virtual void dropStarted(int /*zone*/, qsizetype /*items*/) {}
  virtual void dropEnded() {}

  // The item now stands under the new name in the same folder.
  virtual void renamed(const QString& /*from*/, const QString& /*to*/) {}
  // A new file was made under a name that was free; the source stays.
  virtual void copied(const QString& /*source*/, const QString& /*copy*/) {}
  // An existing file took the source's content; the source was then removed
  // when sourceRemoved is set.
  virtual void replaced(const QString& /*source*/, const QString& /*target*/,
                        bool /*sourceRemoved*/) {}
  // A new folder was made and holds a copy of the source's tree (or what is
  // left of a copy that stopped and could not be removed).
  virtual void folderBackedUp(const QString& /*source*/, const QString& /*backup*/) {}

  // The recorder that keeps nothing.
  static DropRecorder& none();
};
