#include "PdfInfoReader.h"

#include "PdfInfoLineHandler.h"
#include "PdfLabels.h"
#include "ReportFailure.h"
#include "ReportLabels.h"
#include "TDropSettings.h"

#include <QDate>
#include <QFileInfo>

namespace {

// Clears the flag however the run ends.
class RunningFlag {
public:
  explicit RunningFlag(bool& flag)
      : flag_(flag) {
    flag_ = true;
  }
  ~RunningFlag() { flag_ = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;

private:
  bool& flag_;
};

QString lastLine(const QString& text) {
  const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
  for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
    const QString line = it->trimmed();
    if (!line.isEmpty())
      return line;
  }
  return QString();
}

} // namespace

PdfInfoReader::PdfInfoReader(QString program, const TDropSettings& settings, UserPort& user,
                             int timeLimitMs)
    : program_(std::move(program))
    , settings_(settings)
    , user_(user)
    , timeLimitMs_(timeLimitMs) {}

void PdfInfoReader::ReadPdfInfo(const QString& fileName, ReportValues& values) {
  if (running_)
    fail(fileName, PdfLabels::kPdfInfoBusy.in(settings_.LangNum));
  const RunningFlag running(running_);

  // An absolute path never starts with "-", so pdfinfo cannot take the file for an option.
  QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
  if (understandsIsoDates(fileName))
    arguments << QStringLiteral("-isodates");
  arguments << QFileInfo(fileName).absoluteFilePath();

  PdfInfoLineHandler handler(values, QDate::currentDate().year());
  const PdfInfoProcess::Outcome outcome =
      run(arguments, fileName, [&](const QString& line) { handler.JvCreateProcess1Read(line); });
  handler.finish();
  if (handler.deliveredValue())
    return;
  // A file pdfinfo cannot read would otherwise give a block of empty values.
  const int lang = settings_.LangNum;
  QString reason = lastLine(outcome.errorOutput);
  if (outcome.end == PdfInfoProcess::End::Crashed)
    reason = (reason.isEmpty() ? QString() : reason + u'\n') + PdfLabels::kPdfInfoCrashed.in(lang);
  else if (outcome.exitCode == 0)
    return;
  else if (reason.isEmpty())
    reason = PdfLabels::kPdfInfoFailed.in(lang).arg(outcome.exitCode);
  fail(fileName, reason);
}

bool PdfInfoReader::understandsIsoDates(const QString& fileName) {
  if (!isoDates_) {
    // Every pdfinfo lists its options on -h; only some know -isodates.
    bool listed = false;
    const PdfInfoProcess::Outcome outcome =
        run({QStringLiteral("-h")}, fileName, [&](const QString& line) {
          listed = listed || line.contains(QLatin1StringView("-isodates"));
        });
    isoDates_ = listed || outcome.errorOutput.contains(QLatin1StringView("-isodates"));
  }
  return *isoDates_;
}

PdfInfoProcess::Outcome PdfInfoReader::run(const QStringList& arguments, const QString& fileName,
                                           const PdfInfoProcess::LineHandler& onLine) {
  const int lang = settings_.LangNum;
  PdfInfoProcess::Outcome outcome =
      PdfInfoProcess::run(program_, arguments, timeLimitMs_, user_, onLine);
  switch (outcome.end) {
  case PdfInfoProcess::End::NotStarted:
    fail(fileName, PdfLabels::kPdfInfoNotStarted.in(lang) + program_ + u'\n' + outcome.errorOutput);
  case PdfInfoProcess::End::TimedOut:
    fail(fileName, PdfLabels::kPdfInfoTimedOut.in(lang).arg(timeLimitMs_ / 1000.0));
  case PdfInfoProcess::End::Exited:
  case PdfInfoProcess::End::Crashed:
    break;
  }
  return outcome;
}

void PdfInfoReader::fail(const QString& fileName, const QString& reason) const {
  throw ReportFailure(ReportLabels::readFailed(settings_.LangNum, fileName, reason));
}
