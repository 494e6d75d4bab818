/*
 * Reads the three legacy OLE property sets of a compound file and turns what they name into
 * findings. openSet loads a stream and parses it as one set, or returns nullopt when the stream is
 * absent. A find function for each set pulls fixed property ids, or every user-defined id. anyText
 * and linkBaseText turn a value of any stored type into display text, or into an empty string,
 * which addFinding then drops. FormatError from a damaged set becomes an unreadable finding for
 * that stream, and the remaining streams are still read.
 */
#include "LegacyPropertyFindings.h"

#include "CodePageText.h"
#include "FormatError.h"
#include "findings/FindingBuilder.h"
#include "ole/CompoundFile.h"
#include "ole/PropertySet.h"
#include "ole/PropertySetName.h"

#include <QDateTime>
#include <QUuid>

namespace {

constexpr qint64 MaxPropertySetStream = 16 * 1024 * 1024;
// A FILETIME counts ticks since 1601. This constant is the tick count at the start of 1970, the
// epoch that QDateTime uses.
constexpr uint64_t UnixEpochInFileTime = 116'444'736'000'000'000;
constexpr uint64_t TicksPerSecond = 10'000'000;

const QUuid SummaryInformation(u"{F29F85E0-4FF9-1068-AB91-08002B27B3D9}");
const QUuid DocSummaryInformation(u"{D5CDD502-2E9C-101B-9397-08002B2CF9AE}");
const QUuid UserDefinedProperties(u"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}");

const FindingText PropertyRisk{
    QStringLiteral("文書のプロパティに人名・組織名・ツール名が残っています"),
    QStringLiteral("The document properties name people, organisations or programs")};
const FindingText HistoryRisk{QStringLiteral("文書の作業履歴が分かります"),
                              QStringLiteral("Shows the document's working history")};

std::optional<PropertySet> openSet(const CompoundFile& storage, const QString& stream,
                                   const QUuid& fmtid, int ansiCodePage) {
  const auto data = storage.readRootStream(stream, MaxPropertySetStream);
  // fromStream may throw FormatError. findInLegacyPropertySets catches it for each stream.
  return data ? PropertySet::fromStream(*data, fmtid, ansiCodePage) : std::nullopt;
}

QString fileTimeText(uint64_t fileTime) {
  // A time before 1970, zero among them, gives an empty string, so the finding is dropped.
  if (fileTime < UnixEpochInFileTime)
    return QString();
  // A tick is 100 ns (TicksPerSecond is 10,000,000), so dividing by 10,000 gives milliseconds.
  return QDateTime::fromMSecsSinceEpoch(qint64((fileTime - UnixEpochInFileTime) / 10'000), Qt::UTC)
      .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"));
}

QString durationText(uint64_t ticks) {
  // Editing time is a tick count stored as a file time. For example, 372,300,000,000 ticks is
  // 37230 seconds, which prints as "10:20:30". Anything under a second prints nothing.
  const uint64_t seconds = ticks / TicksPerSecond;
  if (seconds == 0)
    return QString();
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600)
      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Whatever the value is stored as, as text; empty when it is none of these.
QString anyText(const PropertySet& set, uint32_t id) {
  // Each typed accessor throws FormatError when the stored type does not match. The value is tried
  // as text first, then as a time, then as a number.
  try {
    return set.text(id);
  } catch (const FormatError&) {
  }
  try {
    return fileTimeText(set.fileTime(id));
  } catch (const FormatError&) {
  }
  try {
    return QString::number(set.number(id));
  } catch (const FormatError&) {
    return QString();
  }
}

// Word keeps the hyperlink base as a blob holding a zero-terminated UTF-16 string.
QString linkBaseText(const PropertySet& set, uint32_t id) {
  try {
    const QByteArray bytes = set.blob(id);
    // The blob is cut to an even length before it is decoded. A blob of 7 bytes is decoded from
    // its first 6.
    QString text = decodeUtf16Le(QByteArrayView(bytes).first(bytes.size() & ~qsizetype(1)));
    // With no terminator, indexOf returns -1, and left(-1) keeps the whole string.
    return text.left(text.indexOf(u'\0'));
  } catch (const FormatError&) {
    // Falls back to anyText when the value is not a blob.
    return anyText(set, id);
  }
}

void findInSummary(const PropertySet& set, QList<Finding>& findings) {
  // The trailing space lets the property id be appended, giving a place such as
  // "SummaryInformation 4".
  const QString where = QStringLiteral("SummaryInformation ");
  const std::tuple<uint32_t, FindingCategory, FindingText> texts[] = {
      {4, FindingCategory::Property, {QStringLiteral("作成者"), QStringLiteral("Author")}},
      {8,
       FindingCategory::Property,
       {QStringLiteral("最終保存者"), QStringLiteral("Last saved by")}},
      {18,
       FindingCategory::Property,
       {QStringLiteral("アプリケーション"), QStringLiteral("Application")}},
      {7, FindingCategory::Path, {QStringLiteral("テンプレート"), QStringLiteral("Template")}},
      {9,
       FindingCategory::Revision,
       {QStringLiteral("改訂番号"), QStringLiteral("Revision number")}},
  };
  for (const auto& [id, category, what] : texts)
    addFinding(findings, category, what, anyText(set, id), where + QString::number(id),
               category == FindingCategory::Revision ? HistoryRisk : PropertyRisk);
  // The two times share one try block: if the editing time is not stored as a file time, the
  // last-printed time is skipped too.
  try {
    addFinding(findings, FindingCategory::Revision,
               {QStringLiteral("総編集時間"), QStringLiteral("Total editing time")},
               durationText(set.fileTime(10)), where + QStringLiteral("10"), HistoryRisk);
    addFinding(findings, FindingCategory::Revision,
               {QStringLiteral("最終印刷日時"), QStringLiteral("Last printed")},
               fileTimeText(set.fileTime(11)), where + QStringLiteral("11"), HistoryRisk);
  } catch (const FormatError&) {
    // A time stored as something else says nothing reliable.
  }
}

void findInDocumentSummary(const PropertySet& set, QList<Finding>& findings) {
  const QString where = QStringLiteral("DocumentSummaryInformation ");
  addFinding(findings, FindingCategory::Property,
             {QStringLiteral("管理者"), QStringLiteral("Manager")}, anyText(set, 14),
             where + QStringLiteral("14"), PropertyRisk);
  addFinding(findings, FindingCategory::Property,
             {QStringLiteral("会社名"), QStringLiteral("Company")}, anyText(set, 15),
             where + QStringLiteral("15"), PropertyRisk);
}

void findInUserDefined(const PropertySet& set, QList<Finding>& findings) {
  // Maps property ids to the names the set gives them. An id with no name is labelled with its
  // number.
  const std::map<uint32_t, QString> names = set.dictionary();
  for (uint32_t id : set.ids()) {
    if (id < 2)
      continue; // the dictionary and the code page
    const auto name = names.find(id);
    const QString label = name == names.end() ? QString::number(id) : name->second;
    // The hyperlink base is reported as a Path, with its value alone. Every other property is
    // CustomData, shown as "name: value".
    const bool linkBase = label == QStringLiteral("_PID_LINKBASE");
    const QString value = linkBase ? linkBaseText(set, id) : anyText(set, id);
    if (value.isEmpty())
      continue;
    addFinding(findings, linkBase ? FindingCategory::Path : FindingCategory::CustomData,
               linkBase ? FindingText{QStringLiteral("ハイパーリンクの基点"),
                                      QStringLiteral("Hyperlink base")}
                        : FindingText{QStringLiteral("ユーザー設定のプロパティ"),
                                      QStringLiteral("Custom property")},
               linkBase ? value : label + QStringLiteral(": ") + value,
               QStringLiteral("DocumentSummaryInformation user-defined ") + label,
               {QStringLiteral("ユーザー設定のプロパティは文書の画面には表示されません"),
                QStringLiteral("Custom properties are not shown in the document itself")});
  }
}

} // namespace

void findInLegacyPropertySets(const CompoundFile& storage, int ansiCodePage,
                              QList<Finding>& findings) {
  const QString summary = propertySetStreamName(SummaryInformation);
  const QString documentSummary = propertySetStreamName(DocSummaryInformation);
  // Each stream has its own try block, so a damaged summary set does not stop the document summary
  // from being read.
  try {
    if (const auto set = openSet(storage, summary, SummaryInformation, ansiCodePage))
      findInSummary(*set, findings);
  } catch (const FormatError& e) {
    findings.append(
        unreadableFinding(QString::fromUtf8(e.what()), QStringLiteral("SummaryInformation")));
  }
  try {
    // Both sections are read from the same stream, told apart by their format ids. A throw in the
    // first section also skips the user-defined one.
    if (const auto set = openSet(storage, documentSummary, DocSummaryInformation, ansiCodePage))
      findInDocumentSummary(*set, findings);
    if (const auto set = openSet(storage, documentSummary, UserDefinedProperties, ansiCodePage))
      findInUserDefined(*set, findings);
  } catch (const FormatError& e) {
    findings.append(unreadableFinding(QString::fromUtf8(e.what()),
                                      QStringLiteral("DocumentSummaryInformation")));
  }
}
