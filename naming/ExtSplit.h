#pragma once

#include <QString>

// A name split into base and extension (dot included). The extension is split
// off only when it is letters and digits and names a known file type;
// otherwise the whole name is the base and ext is empty.
struct ExtSplit {
  QString base;
  QString ext;

  explicit ExtSplit(const QString& name);
};
