// Drops many files on a header zone (add, rename mode) through the
// dispatcher and compares the time with a bare loop of renameat2 over the
// same names, in the same run and the same kind of folder. On a busy machine
// the thread's CPU time is the steadier measure of our own cost.

#include "RenameDropBench.h"

#include <QCoreApplication>

namespace {

const QString kHeader = QStringLiteral("「秘」");

QString fileName(int i) {
  return QStringLiteral("document-%1.txt").arg(i, 5, 10, QLatin1Char('0'));
}

QString withHeader(int i) {
  return kHeader + u'_' + fileName(i);
}

TDropSettings headerSettings() {
  TDropSettings settings;
  settings.HdrList = {QStringLiteral("（なし）"), kHeader, QStringLiteral("「社外秘」")};
  settings.SlotList = settings.HdrList;
  settings.HDCmbBx[0] = 1;
  return settings;
}

} // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;

  const BestOfRounds r = runRounds(
      count, rounds, fileName,
      [count](const QString& f) {
        return timeDrop(headerSettings(), 1, f, count, fileName, withHeader);
      },
      [count](const QString& f) { return timeBareRenames(f, count, fileName, withHeader); });
  const QByteArray title =
      QStringLiteral("header drop, %1 files, best of %2 rounds").arg(count).arg(rounds).toUtf8();
  printRatio(title.constData(), "dispatcher (add header, rename):", r);
  return 0;
}
