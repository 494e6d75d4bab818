// A folder backup of a tree of 9,000 small files through the footer zone,
// against cp -r of the same tree in the same run.

#include "BenchTimer.h"
#include "FileNameTrns3.h"
#include "QuietPorts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Folders = 90;
constexpr int FilesPerFolder = 100;

void makeTree(const QString& root) {
  const QByteArray content(200, 'x');
  for (int d = 0; d < Folders; ++d) {
    const QString folder = QStringLiteral("%1/d%2").arg(root).arg(d);
    QDir().mkpath(folder);
    for (int f = 0; f < FilesPerFolder; ++f) {
      QFile file(QStringLiteral("%1/f%2.dat").arg(folder).arg(f));
      if (file.open(QIODevice::WriteOnly))
        file.write(content);
    }
  }
}

} // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString source = dir.filePath(QStringLiteral("Data"));
  const QString backup = dir.filePath(QStringLiteral("Data_bak"));
  const QString copy = dir.filePath(QStringLiteral("Copy"));
  makeTree(source);

  TDropSettings settings;
  settings.FCopy_Flg = true;
  settings.S_Mag = 1000;
  QuietUserPort user;
  QuietPropertyPort property;
  const NamingContext ctx{settings, user, property};

  const auto removeBoth = [&] {
    QDir(backup).removeRecursively();
    QDir(copy).removeRecursively();
  };
  const double ours =
      bestOf(5, removeBoth, [&] { FileNameTrns3(ctx, 9, QStringLiteral("_bak"), source); });
  if (!user.messages.isEmpty() || !QFile::exists(backup + QStringLiteral("/d89/f99.dat"))) {
    std::fprintf(stderr, "the backup did not complete\n");
    return 1;
  }
  const double cp = bestOf(5, removeBoth, [&] {
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), source, copy});
  });
  std::printf("folder backup of %d files\n", Folders * FilesPerFolder);
  printRatio("FileNameTrns3 backup", "cp -r", ours, cp, 1.1);
  return 0;
}
