#pragma once

#include <QString>

// A path as the operations see it: the directory part (everything up to and
// including the last "/") and the name (the last component).
struct NamePath {
  QString dir;
  QString name;

  static NamePath split(const QString& path);
  QString withName(const QString& newName) const { return dir + newName; }
};

// A new name must stay one component of the same folder: no "/", no NUL,
// not empty, not "." or "..".
bool isSingleComponent(const QString& name);
