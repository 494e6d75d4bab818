#include "findings/FindInShortcut.h"
#include "FindingRows.h"
#include "PublishedShellLinkSample.h"
#include "TrackerShellLinkSample.h"

#include <TempDir.h>

#include <QFile>

// The published sample shortcut (made by Windows) and one written from the
// published format with a tracker block and a mapped network drive.
namespace {

using C = FindingCategory;

QList<Finding> inspect(const char* fixture) {
  QByteArray data;
  if (qstrcmp(fixture, "published") == 0)
    data = publishedShellLinkSample();
  else if (qstrcmp(fixture, "tracker") == 0)
    data = trackerShellLinkSample();
  else if (qstrcmp(fixture, "cut") == 0)
    data = trackerShellLinkSample().left(0x90);
  else
    data = "not a shortcut";
  QList<Finding> findings;
  findInShortcutBytes(data, findings);
  return findings;
}

TEST(FindInShortcut, EachKindIsFoundInItsFixture) {
  const FindingRow rows[] = {
      {"published", C::Device, "chris-xps", "TrackerDataBlock MachineID"},
      {"published", C::Device, "00:13:72:16:87:4a", "TrackerDataBlock Droid file"},
      {"published", C::Identifier, "7bcd46ec-7f22-11dd-9499-00137216874a, 2008-09-10 10:23:17 UTC",
       "TrackerDataBlock Droid file"},
      // The birth id repeats the current one: no second finding.
      {"published", C::Identifier, "", "DroidBirth file", 0, true},
      {"published", C::Device, "307A-8A81", "LinkInfo VolumeID"},
      {"published", C::Path, "C:\\test\\a.txt", "LinkInfo LocalBasePath"},
      {"published", C::Path, "C:\\test", "StringData WorkingDir"},
      {"tracker", C::Device, "sales-pc-07", "TrackerDataBlock MachineID"},
      {"tracker", C::Device, "08:00:27:12:34:56", "TrackerDataBlock Droid file"},
      {"tracker", C::Identifier, "bf242800-dace-11ee-9a3c-080027123456, 2024-03-05 09:00:00 UTC",
       "Droid file"},
      // A random (version 4) id carries neither a time nor an address.
      {"tracker", C::Identifier, "6b29fc40-ca47-4e1c-9f3a-2b0c9e5d7a11", "Droid volume"},
      {"tracker", C::Identifier, "6b29fc40-ca47-4e1c-9f3a-2b0c9e5d7a11,", "Droid volume", 0, true},
      {"tracker", C::Device, "", "Droid volume", 0, true},
      {"tracker", C::Device, "DATA", "LinkInfo VolumeID label"},
      {"tracker", C::Device, "307A-8A81", "LinkInfo VolumeID"},
      {"tracker", C::ExternalLink, "\\\\fileserver\\hr", "LinkInfo NetName"},
      {"tracker", C::ExternalLink, "Z:", "LinkInfo DeviceName"},
      {"tracker", C::Path, "Z:\\", "LinkInfo LocalBasePath"},
      {"tracker", C::Path, "Z:\\salaries", "StringData WorkingDir"},
      {"tracker", C::Path, "/readonly", "StringData CommandLineArguments"},
      {"cut", C::Unreadable, "could not be read: ", "file"},
      {"text", C::Unreadable, "could not be read: not a shell link", "file"},
  };
  for (const FindingRow& row : rows)
    expectRow(inspect(row.fixture), row);
}

TEST(FindInShortcut, ReadsTheFileAndReportsOneItCannotOpen) {
  TempDir dir;
  const QString path = dir.path() + QStringLiteral("/plan.lnk");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(trackerShellLinkSample());
  file.close();
  QList<Finding> findings;
  findInShortcut(path, findings);
  expectRow(findings, {"plan.lnk", C::Device, "sales-pc-07", "MachineID"});
  findings.clear();
  findInShortcut(dir.path() + QStringLiteral("/missing.lnk"), findings);
  expectRow(findings, {"missing.lnk", C::Unreadable, "could not be read: ", "file"});
}

} // namespace
