#pragma once

#include <QString>

// Files that come with the program (the help, the initial settings "Config"):
// beside the executable in the build tree, in the installation's data folder
// (share/tessaly) when installed.
namespace BundledFiles {

// The path of a bundled file or folder, name relative to the bundle; the place
// beside the executable when it is in neither place.
QString locate(const QString& exeDirPath, const QString& name);

} // namespace BundledFiles
