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
  return runRenameDropBench(argc, argv, "header drop",
                            "dispatcher (add header, rename):", headerSettings(), 1, fileName,
                            withHeader);
}
