// 10,000 files dropped on the footer zone with "_yymmdd" in rename mode,
// against a bare rename loop over the same number of files.

#include "BenchTimer.h"
#include "FileNameTrns3.h"
#include "QuietPorts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int FileCount = 10000;

QString nameOf(int i) {
  return QStringLiteral("report%1.docx").arg(i);
}

void makeFiles(const QString& folder) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  for (int i = 0; i < FileCount; ++i) {
    QFile file(folder + QLatin1Char('/') + nameOf(i));
    if (file.open(QIODevice::WriteOnly))
      file.write("x");
  }
}

} // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("drop"));
  const std::string plainFolder = folder.toStdString() + '/';

  TDropSettings settings;
  QuietUserPort user;
  QuietPropertyPort property;
  const NamingContext ctx{settings, user, property};
  QStringList dropped;
  for (int i = 0; i < FileCount; ++i)
    dropped << folder + QLatin1Char('/') + nameOf(i);

  const auto prepare = [&] { makeFiles(folder); };
  const double ours = bestOf(5, prepare, [&] {
    for (const QString& path : std::as_const(dropped))
      FileNameTrns3(ctx, 9, QStringLiteral("_yymmdd"), path);
  });
  const double bare = bestOf(5, prepare, [&] {
    for (int i = 0; i < FileCount; ++i) {
      const std::string from = plainFolder + "report" + std::to_string(i);
      std::filesystem::rename(from + ".docx", from + "_231215.docx");
    }
  });
  if (!user.messages.isEmpty() || QFile::exists(dropped.first())) {
    std::fprintf(stderr, "the renames did not complete\n");
    return 1;
  }
  std::printf("%d files renamed with a date footer\n", FileCount);
  printRatio("FileNameTrns3 rename", "bare rename loop", ours, bare, 1.3);
  return 0;
}
