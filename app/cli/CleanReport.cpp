#include "CleanReport.h"

#include "BilingualText.h"
#include "InspectionJson.h"
#include "findings/FindingEscape.h"
#include "findings/FindingSummary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace CleanReport {

namespace {

constexpr BilingualText kCopy{u"クリーンコピー: %1", u"Clean copy: %1"};
constexpr BilingualText kNoCopy{u"%1: クリーンコピーはありません: %2", u"%1: no clean copy: %2"};
constexpr BilingualText kRemoved{u"削除した情報", u"Removed"};
constexpr BilingualText kKept{u"残した情報", u"Kept"};
constexpr BilingualText kNothingElse{u"他には何も残っていません", u"nothing else remains"};

void writeFindings(const BilingualText& title, const QList<Finding>& findings, int langNum,
                   QTextStream& out) {
  if (findings.isEmpty())
    return;
  out << "  " << title.in(langNum) << ": " << findingSummary(findings, langNum) << '\n';
  for (const Finding& finding : findings) {
    out << "    [" << categoryLabel(finding.category).in(langNum) << "] "
        << finding.what.in(langNum) << ": " << escapedForDisplay(finding.value);
    if (!finding.where.isEmpty())
      out << "  @ " << escapedForDisplay(finding.where);
    out << '\n';
  }
}

QJsonArray findingsJson(const QList<Finding>& findings) {
  QJsonArray array;
  for (const Finding& finding : findings)
    array.append(findingJson(finding));
  return array;
}

} // namespace

void writeText(const CleanOutcome& outcome, int langNum, QTextStream& out, QTextStream& err) {
  if (!outcome.proven()) {
    err << "tessaly-cli: "
        << kNoCopy.in(langNum).arg(escapedForDisplay(outcome.original), outcome.error.in(langNum))
        << '\n';
    err.flush();
    return;
  }
  out << kCopy.in(langNum).arg(escapedForDisplay(outcome.copy)) << '\n';
  writeFindings(kRemoved, outcome.removed, langNum, out);
  writeFindings(kKept, outcome.kept, langNum, out);
  out << "  " << kNothingElse.in(langNum) << '\n';
  out.flush();
}

QByteArray json(const QList<CleanOutcome>& outcomes) {
  QJsonArray files;
  for (const CleanOutcome& outcome : outcomes)
    files.append(QJsonObject{{QStringLiteral("original"), outcome.original},
                             {QStringLiteral("copy"), outcome.copy},
                             {QStringLiteral("proven"), outcome.proven()},
                             {QStringLiteral("removed"), findingsJson(outcome.removed)},
                             {QStringLiteral("kept"), findingsJson(outcome.kept)},
                             {QStringLiteral("error"), outcome.error.en}});
  return QJsonDocument(files).toJson(QJsonDocument::Indented);
}

} // namespace CleanReport
