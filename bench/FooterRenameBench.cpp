// Drops 10,000 files on the footer zone with "_yymmdd" in rename mode through
// the dispatcher, recorded in the journal and letting events run as the
// program does, against a bare renameat2 loop over the same names, in the
// same run and the same kind of folder.

#include "RenameDropBench.h"

#include <QCoreApplication>
#include <QDate>

namespace {

QString fileName(int i) {
  return QStringLiteral("report-%1.docx").arg(i, 5, 10, QLatin1Char('0'));
}

QString stamped(int i) {
  const QString stamp = QDate::currentDate().toString(QStringLiteral("_yyMMdd"));
  return QStringLiteral("report-%1%2.docx").arg(i, 5, 10, QLatin1Char('0')).arg(stamp);
}

TDropSettings footerSettings() {
  TDropSettings settings;
  settings.FTCmbBx2 = QStringLiteral("_yymmdd");
  return settings;
}

} // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  return runRenameDropBench(argc, argv, "footer drop \"_yymmdd\"",
                            "dispatcher, zone 9 (rename):", footerSettings(), 9, fileName, stamped);
}
