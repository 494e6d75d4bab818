#include "ChangeBeforeCall.h"
#include "TempDir.h"
#include "UndoStep.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::faults::Features;
using platform::faults::Op;

namespace {

Features withoutNoReplace() {
  Features f;
  f.noReplaceRename = false;
  return f;
}

// An undo of a rename whose result is swapped for another file after the
// undo looked at it: the other file must keep its name, and the step must
// say that the result changed.
TEST(UndoSwapTest, AnotherFileOnTheNewNameIsNotRenamedBack) {
  struct Row {
    const char* label;
    Features features;
    CallBefore call;
  };
  const Row rows[] = {
      {"before the rename back", {}, {Op::Rename}},
      {"before the rename back, by link and unlink", withoutNoReplace(), {Op::Rename}},
      {"before the link of the rename back", withoutNoReplace(), {Op::Link}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    TempDir tmp;
    StepEntry step;
    step.source = tmp.file(u"work/old.txt"_s);
    step.result = tmp.file(u"work/new.txt"_s);
    ASSERT_TRUE(runWithChangeBefore(
        row.call, row.features,
        [&] {
          QFile::remove(step.result);
          QFile::remove(step.source);
          QFile::remove(tmp.file(u"aside.txt"_s));
          tmp.write(u"work/new.txt"_s, "mine");
          ASSERT_TRUE(platform::identityOf(step.result.toStdString(), step.identity));
          step.undo = UndoOutcome::NotTried;
        },
        [&] { UndoStep::run(step); },
        [&] {
          QFile::rename(step.result, tmp.file(u"aside.txt"_s));
          tmp.write(u"work/new.txt"_s, "other");
        }));
    EXPECT_EQ(step.undo, UndoOutcome::ResultChanged);
    EXPECT_EQ(tmp.entries(u"work"_s), QStringList{u"new.txt"_s});
    EXPECT_EQ(tmp.read(u"work/new.txt"_s), "other");
    EXPECT_EQ(tmp.read(u"aside.txt"_s), "mine");
  }
}

} // namespace
