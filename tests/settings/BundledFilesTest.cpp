/*
 * Checks where BundledFiles::locate finds a bundled file: beside the program first, then in the
 * installed share data folder next to bin, and beside the program again as the answer when neither
 * place has it.
 */
#include "BundledFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(BundledFiles, BesideTheProgramThenInTheInstalledDataFolder) {
  TempDir dir;
  const QString bin = dir.mkdir(QStringLiteral("usr/bin")) + u'/';
  const QString help = QStringLiteral("help/Velmora/index.html");

  EXPECT_EQ(BundledFiles::locate(bin, help), bin + help) << "found nowhere: beside the program";

  dir.write(QStringLiteral("usr/share/tessaly/") + help);
  EXPECT_EQ(BundledFiles::locate(bin, help), dir.file(QStringLiteral("usr/share/tessaly/") + help));

  dir.write(QStringLiteral("usr/bin/") + help);
  EXPECT_EQ(BundledFiles::locate(bin, help), bin + help) << "the build tree wins";
}

} // namespace
