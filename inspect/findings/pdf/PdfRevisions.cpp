/*
 * Finds the older revisions an incrementally updated PDF still carries, and what they hold that
 * the current revision no longer shows. revisionEnds scans the raw bytes for each %%EOF that has a
 * startxref with a usable offset within StartXrefSearch bytes before it. findInOlderRevisions
 * lists those ends, then opens each of the newest OlderRevisions older ones as its own QPDF over
 * just its prefix of the bytes, and compares its /Info values and page text with the current
 * document's. A revision that cannot be read becomes an unreadable finding and the others are
 * still compared.
 */
#include "PdfRevisions.h"

#include "PdfData.h"
#include "PdfPageText.h"
#include "findings/FindingBuilder.h"

#include <qpdf/QPDF.hh>

#include <exception>

namespace {

constexpr qsizetype StartXrefSearch = 1024;
constexpr qsizetype RemovedTextChars = 300;

// The offset is read between "startxref" (9 characters) and %%EOF: "startxref\n1234\n%%EOF" gives
// 1234. A match must begin within 1024 bytes of the marker, and the offset must be above 0 and
// point before it.
bool startsRevision(const QByteArray& data, qsizetype eof) {
  const qsizetype from = std::max<qsizetype>(0, eof - StartXrefSearch);
  const qsizetype at = data.lastIndexOf("startxref", eof);
  if (at < from)
    return false;
  bool ok = false;
  const qlonglong offset = data.mid(at + 9, eof - at - 9).trimmed().toLongLong(&ok);
  return ok && offset > 0 && offset < eof;
}

// Steps over a CR, an LF or a CRLF, so the end includes the marker's line break.
qsizetype afterEndOfLine(const QByteArray& data, qsizetype at) {
  if (at < data.size() && data[at] == '\r')
    ++at;
  if (at < data.size() && data[at] == '\n')
    ++at;
  return at;
}

const FindingText OlderInfoWhat{QStringLiteral("以前の版の文書情報"),
                                QStringLiteral("Document information of an older revision")};
const FindingText OlderInfoRisk{
    QStringLiteral("上書きしたはずの値が、増分更新された以前の版に残っています"),
    QStringLiteral("A value that was overwritten is still inside an older revision")};
const FindingText RemovedTextWhat{QStringLiteral("以前の版に残る本文"),
                                  QStringLiteral("Text an older revision still carries")};
const FindingText RemovedTextRisk{
    QStringLiteral("削除したはずの文章が、ファイル内の以前の版から読み出せます"),
    QStringLiteral("A passage removed from the pages can still be read from an older revision")};

// An older key is reported when the current revision lacks it or holds another value; keys only
// the current revision has are not reported.
void compareInfo(const QMap<QString, QString>& older, const QMap<QString, QString>& current,
                 const QString& where, QList<Finding>& findings) {
  for (auto it = older.cbegin(); it != older.cend(); ++it) {
    if (current.value(it.key()) != it.value())
      addFinding(findings, FindingCategory::Revision, OlderInfoWhat, it.value(),
                 where + QStringLiteral(" /Info ") + it.key(), OlderInfoRisk);
  }
}

// Runs in the older revision that the current one lacks are sorted for a stable order, since QSet
// order is not defined, joined with " / ", cut to RemovedTextChars (300) characters, and counted
// as one finding.
void compareText(const QSet<QString>& older, const QSet<QString>& current, const QString& where,
                 QList<Finding>& findings) {
  QStringList removed;
  for (const QString& run : older) {
    if (!current.contains(run))
      removed.append(run);
  }
  if (removed.isEmpty())
    return;
  removed.sort();
  addFinding(findings, FindingCategory::Revision, RemovedTextWhat,
             excerpt(removed.join(QStringLiteral(" / ")), RemovedTextChars),
             where + QStringLiteral(" page text"), RemovedTextRisk, int(removed.size()));
}

} // namespace

QList<qsizetype> revisionEnds(const QByteArray& data) {
  QList<qsizetype> ends;
  // The search restarts 5 bytes on, past the "%%EOF" just found.
  for (qsizetype eof = data.indexOf("%%EOF"); eof >= 0; eof = data.indexOf("%%EOF", eof + 5)) {
    if (startsRevision(data, eof))
      ends.append(afterEndOfLine(data, eof + 5));
  }
  return ends;
}

void findInOlderRevisions(const QByteArray& data, QPDF& current, QList<Finding>& findings) {
  QList<qsizetype> ends = revisionEnds(data);
  // A single end is the current revision alone; the last end belongs to the current revision and
  // is removed, so only older ends remain.
  if (ends.size() < 2)
    return;
  ends.removeLast();
  QStringList offsets;
  for (qsizetype end : ends)
    offsets.append(QString::number(end));
  findings.append(
      Finding{FindingCategory::Revision,
              {QStringLiteral("以前の版（増分更新）"),
               QStringLiteral("Older revisions (incremental updates)")},
              offsets.join(QStringLiteral(", ")),
              QStringLiteral("revision ends (byte offsets)"),
              {QStringLiteral("ファイルには編集前の版がそのまま含まれています"),
               QStringLiteral("The file still holds its versions from before each edit")},
              int(ends.size())});

  const QMap<QString, QString> currentInfo = infoValues(current);
  const QSet<QString> currentText = pageTextRuns(current);
  // Only the newest 16 older revisions are compared; with 20 older ones, first is 4 and revisions
  // 5 to 20 of 21 are read, while all 20 ends are still listed above.
  const qsizetype first = std::max<qsizetype>(0, ends.size() - PdfLimits::OlderRevisions);
  for (qsizetype i = first; i < ends.size(); ++i) {
    const QString where = QStringLiteral("revision %1 of %2").arg(i + 1).arg(ends.size() + 1);
    try {
      QPDF older;
      // Writers often leave an older section's offsets slightly wrong; the
      // library's repair scans only this revision's bytes.
      silence(older);
      // The prefix up to this end is the file as that revision saved it; the password is empty.
      older.processMemoryFile("older revision", data.constData(), size_t(ends[i]), "");
      compareInfo(infoValues(older), currentInfo, where, findings);
      compareText(pageTextRuns(older), currentText, where, findings);
    } catch (const std::exception& e) {
      findings.append(unreadableFinding(QString::fromStdString(e.what()), where));
    }
  }
}
