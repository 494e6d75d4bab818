// The footer zones against the machine's own MIME database, as a user has it:
// which endings count as extensions is the system's answer, not ours.
#include "FileNameTrns2.h"
#include "FileNameTrns3.h"
#include "NamingContext.h"
#include "QtPrinters.h"
#include "RecordingPropertyCheckPort.h"
#include "RecordingUserPort.h"
#include "TempDir.h"

#include <QFile>

#include <QMimeDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Only the system's folders: an empty data folder of the user's own. Must run
// before the first use of the database in the process.
void useSystemMimeTypes() {
  static QTemporaryDir emptyHome;
  static const bool done = [] {
    qputenv("XDG_DATA_HOME", QFile::encodeName(emptyHome.path()));
    return true;
  }();
  Q_UNUSED(done);
}

struct ZoneCase {
  const char* label;
  const char* dropped;
  int zone; // 9 adds "_bak"; 7 deletes a footer of seven digits and symbols
  const char* after;
};

TEST(SystemMimeTypes, FooterZonesKeepTheExtensionsTheSystemKnows) {
  useSystemMimeTypes();
  ASSERT_TRUE(QMimeDatabase().mimeTypeForName(QStringLiteral("application/pdf")).isValid())
      << "the shared MIME database is missing: scripts/deps installs shared-mime-info";
  // clang-format off
  const ZoneCase cases[] = {
      {"office document", "report.docx", 9, "report_bak.docx"},
      {"case of the ending", "Scan.PDF", 9, "Scan_bak.PDF"},
      {"picture", "photo.jpeg", 9, "photo_bak.jpeg"},
      {"only the last ending", "data.tar.gz", 9, "data.tar_bak.gz"},
      {"open document", "minutes.odt", 9, "minutes_bak.odt"},
      {"numbered part unknown here", "Backup.001", 9, "Backup.001_bak"},
      {"unknown ending is part of the name", "plan.final", 9, "plan.final_bak"},
      {"deletion keeps a known ending", "scan_231215.jpeg", 7, "scan.jpeg"},
      {"an unknown ending belongs to the footer", "part_231215.001", 7, "part_231"},
  };
  // clang-format on
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir tmp;
    TDropSettings settings;
    settings.FStr_Num = 1;
    RecordingUserPort user;
    RecordingPropertyCheckPort property;
    const NamingContext ctx{settings, user, property,
                            fixedClock(QDateTime(QDate(2023, 12, 15), QTime(14, 5, 9)))};
    const QString dropped = tmp.write(QString::fromUtf8(c.dropped), "D");
    if (c.zone == 9)
      FileNameTrns3(ctx, 9, QStringLiteral("_bak"), dropped);
    else
      FileNameTrns2(ctx, 7, 6, dropped);
    EXPECT_EQ(tmp.entries(), QStringList{QString::fromUtf8(c.after)});
    EXPECT_EQ(user.messages, QStringList());
  }
}

} // namespace
