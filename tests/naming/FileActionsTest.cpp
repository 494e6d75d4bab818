#include "FileActions.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

// The system would read such a path only up to the NUL, which names another file.
TEST(FileActions, PathWithNulInsideActsOnNothing) {
  const TempDir tmp;
  const QString kept = tmp.write(QStringLiteral("a.txt"), "A");
  const QString cut = kept + QChar(u'\0') + QStringLiteral("/b.txt");

  EXPECT_FALSE(FileActions::removeFile(cut));
  EXPECT_FALSE(FileActions::renameNoReplace(cut, tmp.file(QStringLiteral("c.txt"))));
  EXPECT_FALSE(FileActions::copyReplace(tmp.write(QStringLiteral("new.txt"), "N"), cut));
  EXPECT_FALSE(FileActions::removeTree(tmp.path() + QChar(u'\0')));
  EXPECT_EQ(tmp.entries(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("new.txt")}));
  EXPECT_EQ(tmp.read(QStringLiteral("a.txt")), "A");
}

} // namespace
