#include "PdfReaderInUse.h"

#include "PdfInfoPath.h"

#include <QProcess>
#include <QRegularExpression>

#include <poppler-version.h>

namespace {

constexpr int kVersionWaitMs = 3000;

PdfReaderInUse library() {
  PdfReaderInUse reader;
  reader.version = QString::fromStdString(poppler::version_string());
  reader.notice = {
      QStringLiteral("Copyright The Poppler Developers - https://poppler.freedesktop.org")};
  return reader;
}

} // namespace

PdfReaderInUse PdfReaderInUse::find(const QString& exeDirPath) {
  const QString path = pdfInfoPath(exeDirPath);
  if (path.isEmpty())
    return library();
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(path, {QStringLiteral("-v")});
  if (!process.waitForFinished(kVersionWaitMs)) {
    process.kill();
    process.waitForFinished();
  }
  return fromPdfInfoOutput(path, QString::fromLocal8Bit(process.readAll()));
}

PdfReaderInUse PdfReaderInUse::fromPdfInfoOutput(const QString& path, const QString& output) {
  PdfReaderInUse reader;
  reader.kind = Kind::PdfInfo;
  reader.path = path;
  static const QRegularExpression version(QStringLiteral("version\\s+(\\S+)"));
  for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
    const QString text = line.trimmed();
    const QRegularExpressionMatch match = version.match(text);
    if (reader.version.isEmpty() && match.hasMatch())
      reader.version = match.captured(1);
    else if (text.startsWith(QStringLiteral("Copyright")))
      reader.notice << text;
  }
  return reader;
}
