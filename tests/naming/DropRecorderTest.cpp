#include "NamingFixture.h"
#include "RecordingDropRecorder.h"
#include "TestMimeTypes.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// What the zones report of a drop: only steps that happened, each as what it
// amounts to on disk.
class DropRecorderTest : public NamingFixture {
protected:
  RecordingDropRecorder recorder{work};

  void SetUp() override {
    registerTestMimeTypes();
    useSecretHeaderAndBakFooter();
  }

  QStringList drop(int zone, const QStringList& names) {
    dropRecorded(recorder, zone, names);
    return recorder.events;
  }
};

struct RecorderCase {
  const char* label;
  std::function<void(TDropSettings&)> set;
  Files files;
  int zone;
  QStringList dropped;
  QStringList events;
};

TEST_F(DropRecorderTest, EachZoneReportsWhatItDidOnDisk) {
  const auto none = [](TDropSettings&) {};
  // clang-format off
  const RecorderCase cases[] = {
      {"header added", none, {{u"a.txt"_s, "A"}}, 1, {u"a.txt"_s},
       {u"start 1 1"_s, u"rename a.txt → 「秘」_a.txt"_s, u"end"_s}},
      {"header removed from a folder", none, {{u"「秘」_Data/"_s, ""}}, 6, {u"「秘」_Data"_s},
       {u"start 6 1"_s, u"rename 「秘」_Data → Data"_s, u"end"_s}},
      {"header by copy", [](TDropSettings& s) { s.Copy_Flg = true; }, {{u"a.txt"_s, "A"}}, 2,
       {u"a.txt"_s}, {u"start 2 1"_s, u"copy a.txt → 「秘」_a.txt"_s, u"end"_s}},
      {"replacing copy onto a free name",
       [](TDropSettings& s) { s.Copy_Flg = s.Over_Flg = true; }, {{u"a.txt"_s, "A"}}, 2,
       {u"a.txt"_s}, {u"start 2 1"_s, u"copy a.txt → 「秘」_a.txt"_s, u"end"_s}},
      {"replacing copy onto a taken name",
       [](TDropSettings& s) { s.Copy_Flg = s.Over_Flg = true; },
       {{u"a.txt"_s, "A"}, {u"「秘」_a.txt"_s, "old"}}, 2, {u"a.txt"_s},
       {u"start 2 1"_s, u"replace a.txt → 「秘」_a.txt"_s, u"end"_s}},
      {"failed rename reports nothing", none, {{u"a.txt"_s, "A"}, {u"「秘」_a.txt"_s, "old"}}, 3,
       {u"a.txt"_s, u"b.txt"_s}, {u"start 3 2"_s, u"end"_s}},
      {"rename completed by a replace", [](TDropSettings& s) { s.Over_Flg = true; },
       {{u"a.txt"_s, "A"}, {u"「秘」_a.txt"_s, "old"}}, 3, {u"a.txt"_s},
       {u"start 3 1"_s, u"replace a.txt → 「秘」_a.txt"_s, u"end"_s}},
      {"footer deleted", none, {{u"plan_old.txt"_s, "P"}}, 7, {u"plan_old.txt"_s},
       {u"start 7 1"_s, u"rename plan_old.txt → plan.txt"_s, u"end"_s}},
      {"footer deleted over a taken name", [](TDropSettings& s) { s.FOver_Flg = true; },
       {{u"plan_old.txt"_s, "P"}, {u"plan.txt"_s, "old"}}, 7, {u"plan_old.txt"_s},
       {u"start 7 1"_s, u"replace, source removed plan_old.txt → plan.txt"_s, u"end"_s}},
      {"footer added", none, {{u"r.txt"_s, "R"}}, 9, {u"r.txt"_s},
       {u"start 9 1"_s, u"rename r.txt → r_bak.txt"_s, u"end"_s}},
      {"numbered backup", [](TDropSettings& s) { s.FCopy_Flg = true; },
       {{u"r.txt"_s, "R"}, {u"r_bak.txt"_s, "old"}}, 9, {u"r.txt"_s},
       {u"start 9 1"_s, u"copy r.txt → r_bak~01.txt"_s, u"end"_s}},
      {"folder backup", [](TDropSettings& s) { s.FCopy_Flg = true; },
       {{u"Data/x.txt"_s, "X"}}, 9, {u"Data"_s},
       {u"start 9 1"_s, u"folder Data → Data_bak"_s, u"end"_s}},
      {"folder backup stopped and removed", [](TDropSettings& s) { s.FCopy_Flg = true; s.S_Mag = 0; },
       {{u"Data/x.txt"_s, "X"}}, 9, {u"Data"_s}, {u"start 9 1"_s, u"end"_s}},
      {"property zone is no renaming zone", none, {{u"a.txt"_s, "A"}}, 8, {u"a.txt"_s}, {}},
  };
  // clang-format on
  for (const RecorderCase& c : cases) {
    SCOPED_TRACE(c.label);
    settings = TDropSettings();
    SetUp();
    c.set(settings);
    recorder.events.clear();
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    create(c.files);
    EXPECT_EQ(drop(c.zone, c.dropped), c.events);
  }
}

} // namespace
