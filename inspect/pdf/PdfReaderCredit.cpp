#include "PdfReaderCredit.h"

#include "PdfInfoPath.h"

#include <QProcess>
#include <QRegularExpression>

#include <poppler-version.h>

namespace {

constexpr int kVersionTimeLimitMs = 5000;

QString askVersionText(const QString& program) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(program, {QStringLiteral("-v")});
  if (!process.waitForFinished(kVersionTimeLimitMs)) {
    process.kill();
    process.waitForFinished(kVersionTimeLimitMs);
    return QString();
  }
  return QString::fromUtf8(process.readAll());
}

} // namespace

QString pdfInfoVersion(const QString& versionText) {
  static const QRegularExpression version(QStringLiteral(R"(\bversion\s+(\d+(?:\.\w+)*))"),
                                          QRegularExpression::CaseInsensitiveOption);
  return version.match(versionText).captured(1);
}

QStringList pdfInfoNotice(const QString& versionText) {
  QStringList notice;
  for (const QString& line : versionText.split(u'\n')) {
    const QString text = line.trimmed();
    if (text.startsWith(QStringLiteral("Copyright"), Qt::CaseInsensitive))
      notice << text;
  }
  return notice;
}

PdfReaderCredit pdfReaderCredit(const QString& exeDirPath) {
  PdfReaderCredit credit;
  credit.program = pdfInfoPath(exeDirPath);
  if (credit.program.isEmpty()) {
    credit.version = QString::fromStdString(poppler::version_string());
    return credit;
  }
  credit.reader = PdfReaderCredit::Reader::PdfInfo;
  const QString versionText = askVersionText(credit.program);
  credit.version = pdfInfoVersion(versionText);
  credit.notice = pdfInfoNotice(versionText);
  return credit;
}
