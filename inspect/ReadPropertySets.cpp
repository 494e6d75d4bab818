#include "ReadPropertySets.h"

#include "FileTimeText.h"
#include "ReportSink.h"
#include "ReportValues.h"
#include "ole/CompoundFile.h"
#include "ole/PropertySet.h"
#include "ole/PropertySetName.h"

#include <QFile>
#include <QFileInfo>

#include <exception>
#include <optional>
#include <span>

namespace {

// Property-set streams are small; a thumbnail in the summary set is the
// largest thing they usually hold.
constexpr qint64 MaxPropertySetStream = 16 * 1024 * 1024;

enum class Form { Text, Number, SmallNumber, Time };

struct ValueLine {
  uint32_t id;
  const char16_t* label;
  Form form;
};

constexpr ValueLine MediaFileLines[] = {
    {3, u"  Supplier: ", Form::Text},    {4, u"  Source: ", Form::Text},
    {5, u"  Sequence no: ", Form::Text}, {6, u"  Project: ", Form::Text},
    {7, u"  Status: ", Form::Number},    {8, u"  Owner: ", Form::Text},
    {9, u"  Rating: ", Form::Text},      {10, u"  Production: ", Form::Time},
    {11, u"  Copyright: ", Form::Text},
};

constexpr ValueLine VideoLines[] = {
    {2, u"  Stream name: ", Form::Text},   {3, u"  Width: ", Form::Number},
    {4, u"  Height: ", Form::Number},      {7, u"  Time length(ms): ", Form::Number},
    {5, u"  Frame count: ", Form::Number}, {6, u"  Frame rate: ", Form::Number},
    {8, u"  Data rate: ", Form::Number},   {9, u"  Sample size: ", Form::Number},
    {10, u"  Compression: ", Form::Text},  {11, u"  Stream number: ", Form::SmallNumber},
};

constexpr ValueLine AudioLines[] = {
    {2, u"  Format: ", Form::Text},
    {3, u"  Time length: ", Form::Number},
    {4, u"  Average data rate: ", Form::Number},
    {5, u"  Sample rate: ", Form::Number},
    {6, u"  Sample size: ", Form::Number},
    {7, u"  Channel count: ", Form::Number},
    {8, u"  Stream number: ", Form::SmallNumber},
    {9, u"  Stream name: ", Form::Text},
    {10, u"  Compression: ", Form::Text},
};

struct FurtherSet {
  const char16_t* fmtid;
  const char16_t* section;
  std::span<const ValueLine> lines;
};

constexpr FurtherSet FurtherSets[] = {
    {u"{64440492-4C8B-11D1-8B70-080036B11A03}", u"Media file", MediaFileLines},
    {u"{28636AA6-953D-11D2-B5D6-00C04FD918D0}", u"Shell summary", {}},
    {u"{B725F130-47EF-101A-A5F1-02608C9EEBAC}", u"Storage summary", {}},
    {u"{6444048F-4C8B-11D1-8B70-080036B11A03}", u"Image summary", {}},
    {u"{9B174B33-40FF-11D2-A27E-00C04FC30871}", u"Displaced summary", {}},
    {u"{328D8B21-7729-4BFC-954C-902B329D56B0}", u"Briefcase summary", {}},
    {u"{9B174B34-40FF-11D2-A27E-00C04FC30871}", u"Misc summary", {}},
    {u"{F2275480-F782-4291-BD94-F13693513AEC}", u"Webview summary", {}},
    {u"{56A3372E-CE9C-11D2-9F0E-006097C686F6}", u"Music summary", {}},
    {u"{AEAC19E4-89AE-4508-B9B7-BB867ABEE2ED}", u"DRM summary", {}},
    {u"{64440491-4C8B-11D1-8B70-080036B11A03}", u"Video summary", VideoLines},
    {u"{64440490-4C8B-11D1-8B70-080036B11A03}", u"Audio summary", AudioLines},
    {u"{305CA226-D286-468E-B848-2B2E8E697B74}", u"Control panel summary", {}},
    {u"{9B174B35-40FF-11D2-A27E-00C04FC30871}", u"Volume summary", {}},
    {u"{D8C3986F-813B-449C-845D-87B95D674ADE}", u"Share summary", {}},
    {u"{B9B4B3FC-2B51-4A42-B5D8-324146AFCF25}", u"Link summary", {}},
    {u"{49691C90-7E17-101A-A91C-08002B2ECDA9}", u"Query summary", {}},
    {u"{E5836CBE-5EEF-4F1D-ACDE-AE4C43B608CE}", u"Image", {}},
    {u"{1C4AFDCD-6177-43CF-ABC7-5F51AF39EE85}", u"Jpeg summary", {}},
};

const QUuid SummaryInformation(u"{F29F85E0-4FF9-1068-AB91-08002B27B3D9}");
const QUuid DocSummaryInformation(u"{D5CDD502-2E9C-101B-9397-08002B2CF9AE}");

std::optional<PropertySet> openSet(const CompoundFile& storage, const QUuid& fmtid,
                                   int ansiCodePage) {
  const auto stream = storage.readRootStream(propertySetStreamName(fmtid), MaxPropertySetStream);
  if (!stream)
    return std::nullopt;
  return PropertySet::fromStream(*stream, fmtid, ansiCodePage);
}

void readSummary(const PropertySet& set, ReportValues& values) {
  values.TitleStr = set.text(2);
  values.hyoudaiStr = set.text(3);
  values.tagStr = set.text(5);
  values.commentStr = set.text(6);
  values.sakuseisyaStr = set.text(4);
  values.zenkaihozonsyaStr = set.text(8);
  values.kaiteibangouStr = set.text(9);
  values.contentssakuseidateStr = fileTimeTextNow(set.fileTime(12));
  values.zenkaihozondateStr = fileTimeTextNow(set.fileTime(13));
  values.programumeiStr = set.text(18);
}

void readDocumentSummary(const PropertySet& set, ReportValues& values) {
  values.bunruikoumokuStr = set.text(2);
  values.kaisyaStr = set.text(15);
  values.managerStr = set.text(14);
}

bool anySummaryValue(const ReportValues& v) {
  for (const QString* value :
       {&v.TitleStr, &v.hyoudaiStr, &v.tagStr, &v.commentStr, &v.sakuseisyaStr,
        &v.zenkaihozonsyaStr, &v.kaiteibangouStr, &v.contentssakuseidateStr, &v.zenkaihozondateStr,
        &v.programumeiStr, &v.bunruikoumokuStr, &v.kaisyaStr, &v.managerStr})
    if (!value->isEmpty())
      return true;
  return false;
}

QString valueText(const PropertySet& set, const ValueLine& line) {
  switch (line.form) {
  case Form::Text:
    return set.text(line.id);
  case Form::Number:
    return QString::number(set.number(line.id));
  case Form::SmallNumber:
    return QString::number(static_cast<uint16_t>(set.number(line.id)));
  case Form::Time:
    return fileTimeTextNow(set.fileTime(line.id));
  }
  return QString();
}

// One run of the step. `shown` tells whether anything of the sets reached
// the report: the frame writes its no-detail message otherwise.
class SetsReader {
public:
  SetsReader(QIODevice& device, int ansiCodePage, ReportValues& values, ReportSink& sink,
             const std::function<void()>& addPropertyBlock)
      : storage_(device)
      , ansiCodePage_(ansiCodePage)
      , values_(values)
      , sink_(sink)
      , addPropertyBlock_(addPropertyBlock) {}

  void run() {
    QStringList names{propertySetStreamName(SummaryInformation),
                      propertySetStreamName(DocSummaryInformation)};
    for (const FurtherSet& further : FurtherSets)
      names << propertySetStreamName(QUuid(further.fmtid));
    storage_.preloadRootEntries(names);

    bool summaryFound = false;
    try {
      summaryFound = readSummarySets();
    } catch (const std::exception&) {
      // The values read before the failure still travel with the file.
      if (anySummaryValue(values_))
        addPropertyBlock();
      throw;
    }
    if (summaryFound)
      addPropertyBlock();
    readFurtherSets();
  }

  bool shown = false;

private:
  bool readSummarySets() {
    bool found = false;
    if (const auto set = openSet(storage_, SummaryInformation, ansiCodePage_)) {
      found = true;
      readSummary(*set, values_);
    }
    if (const auto set = openSet(storage_, DocSummaryInformation, ansiCodePage_)) {
      found = true;
      readDocumentSummary(*set, values_);
    }
    return found;
  }

  void readFurtherSets() {
    for (const FurtherSet& further : FurtherSets) {
      const auto set = openSet(storage_, QUuid(further.fmtid), ansiCodePage_);
      if (!set)
        continue;
      line(QString::fromUtf16(further.section));
      for (const ValueLine& value : further.lines)
        line(QString::fromUtf16(value.label) + valueText(*set, value));
    }
  }

  void addPropertyBlock() {
    addPropertyBlock_();
    shown = true;
  }
  void line(const QString& text) {
    sink_.appendLine(text);
    shown = true;
  }

  CompoundFile storage_;
  int ansiCodePage_;
  ReportValues& values_;
  ReportSink& sink_;
  const std::function<void()>& addPropertyBlock_;
};

} // namespace

bool readPropertySetsFromDevice(QIODevice& device, int ansiCodePage, ReportValues& values,
                                ReportSink& sink, const std::function<void()>& addPropertyBlock) {
  std::optional<SetsReader> reader;
  try {
    reader.emplace(device, ansiCodePage, values, sink, addPropertyBlock);
    reader->run();
  } catch (...) {
    // Any failure ends this step only; what was appended stays.
  }
  return reader && reader->shown;
}

bool ReadPropertySets(const QString& fileName, int ansiCodePage, ReportValues& values,
                      ReportSink& sink, const std::function<void()>& addPropertyBlock) {
  // Only a regular file: opening a FIFO or a device could block or never end.
  if (!QFileInfo(fileName).isFile())
    return false;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  return readPropertySetsFromDevice(file, ansiCodePage, values, sink, addPropertyBlock);
}
