#pragma once

#include <QString>

// Place and size of the property window, section "WindowPC" of the ini file.
struct WindowPcGeometry {
  int Left = 50;
  int Top = 50;
  int Width = 300;
  int Height = 600;

  // A missing file, section or key gives the default.
  static WindowPcGeometry read(const QString& iniPath);
  // Changes only the four keys; the rest of the file stays as it was.
  bool write(const QString& iniPath) const;
};
