#include "PropertyReport.h"

#include "AnsiCodePage.h"
#include "DocumentSources.h"
#include "FileOps.h"
#include "NativePath.h"
#include "ReportFailure.h"
#include "ReportLabels.h"
#include "ReportSink.h"
#include "ReportValues.h"
#include "TDropSettings.h"
#include "TrimBlanks.h"
#include "UserPort.h"

#include <QDateTime>
#include <QDir>

namespace L = ReportLabels;

namespace {

QString localStamp(std::chrono::system_clock::time_point at) {
  using namespace std::chrono;
  const qint64 ms = floor<milliseconds>(at.time_since_epoch()).count();
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime)
      .toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QString chainKey(const QString& path) {
  return QDir::cleanPath(path);
}

} // namespace

PropertyReport::PropertyReport(const TDropSettings& settings, UserPort& user, ReportSink& sink,
                               ReportReaders readers)
    : settings_(settings)
    , user_(user)
    , sink_(sink)
    , readers_(std::move(readers)) {}

std::optional<int> PropertyReport::UpdateFileSummary(const QString& fileName) {
  QStringList chain{chainKey(fileName)};
  return run(fileName, chain);
}

std::optional<int> PropertyReport::run(const QString& fileName, QStringList& chain) {
  ++CheckCount;
  line(QString::fromUtf16(L::kStars));
  line(QString::fromUtf16(L::kFileNameLine) + fileNamePart(fileName));
  line(QString::fromUtf16(L::kStars));
  try {
    return runSteps(fileName, chain);
  } catch (const ReportFailure& failure) {
    user_.errorMessage(failure.text());
  } catch (const std::exception& failure) {
    user_.errorMessage(QString::fromLocal8Bit(failure.what()));
  }
  return std::nullopt;
}

std::optional<int> PropertyReport::runSteps(const QString& fileName, QStringList& chain) {
  ReportValues values;
  const QString ext = upperExtension(fileName);
  const bool noDetail = !readDocumentSource(extensionGroupOf(ext), ext, fileName, values);
  if (!noDetail) {
    AddPropertyBlock(values);
  } else {
    const bool found = readPropertySets(fileName, values);
    if (ext == u".LNK")
      return followShortcut(fileName, chain);
    if (!found) {
      line(L::kNoDetail1);
      line(L::kNoDetail2);
    }
  }
  line(QString());
  AddFileTimes(fileName);
  line(QString());
  return CheckCount;
}

bool PropertyReport::readDocumentSource(ExtensionGroup group, const QString& upperExt,
                                        const QString& fileName, ReportValues& values) {
  switch (group) {
  case ExtensionGroup::Pdf:          // pdfinfo when PdfInfoExists, else the PDF library
  case ExtensionGroup::Spreadsheet:  // Excel (not for .ODS), then Calc when Excel did not open it
  case ExtensionGroup::TextDocument: // Word (not for .ODT), then Writer when Word did not open it
  case ExtensionGroup::Presentation: // PowerPoint only
    // Without a reader for the group the file goes through the property sets:
    // a block of empty values would claim that nothing travels with it.
    if (!sources_ || !sources_->reads(group))
      return false;
    sources_->read(group, upperExt, fileName, values);
    return true;
  case ExtensionGroup::Other:
    break;
  }
  return false;
}

bool PropertyReport::readPropertySets(const QString& fileName, ReportValues& values) {
  // This step never ends the run: whatever it appended stays, and the run goes on.
  try {
    return readers_.readPropertySets(fileName, ansiCodePage(settings_.LangNum), values, sink_,
                                     [this, &values] { AddPropertyBlock(values); });
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<int> PropertyReport::followShortcut(const QString& fileName, QStringList& chain) {
  const TLinkFileInfo info = readers_.getLinkFileInfo(fileName, ansiCodePage(settings_.LangNum));
  const QString target = trimBlanks(info.Filename);
  line(L::kLinkDestination);
  line(QStringLiteral("  Filename =") + target);
  line(QStringLiteral("  WorkDir =") + trimBlanks(info.WorkDir));
  line(QStringLiteral("  Arguments =") + trimBlanks(info.Arguments));
  line(QStringLiteral("  HotKey =") + QString::number(info.Hotkey));
  line(QStringLiteral("  ShowCmd =") + QString::number(info.ShowCmd));
  line(QString());
  AddFileTimes(fileName);
  line(QString());
  line(L::kLinkTargetReport);

  // A shortcut to itself or a cycle of shortcuts would recurse without end.
  if (chain.contains(chainKey(target))) {
    line(inLang(L::kLinkCycle) + target);
    return CheckCount;
  }
  if (chain.size() > kMaxLinkDepth) {
    line(inLang(L::kLinkTooDeep) + target);
    return CheckCount;
  }
  // The shortcut and its target count as one file.
  --CheckCount;
  chain.append(chainKey(target));
  return run(target, chain);
}

void PropertyReport::AddPropertyBlock(const ReportValues& v) {
  line(L::kExplanation);
  line(inLang(L::kTitle) + v.TitleStr);
  line(inLang(L::kSubject) + v.hyoudaiStr);
  line(inLang(L::kTag) + v.tagStr);
  line(inLang(L::kCategory) + v.bunruikoumokuStr);
  line(inLang(L::kComment) + v.commentStr);
  line(L::kOriginalLocation);
  line(inLang(L::kAuthor) + v.sakuseisyaStr);
  line(inLang(L::kLastSavedBy) + v.zenkaihozonsyaStr);
  line(inLang(L::kRevision) + v.kaiteibangouStr);
  line(inLang(L::kVersion) + v.versionbangouStr);
  line(inLang(L::kProgram) + v.programumeiStr);
  line(inLang(L::kCompany) + v.kaisyaStr);
  line(inLang(L::kManager) + v.managerStr);
  line(inLang(L::kContentCreated) + v.contentssakuseidateStr);
  line(inLang(L::kLastSaved) + v.zenkaihozondateStr);
}

void PropertyReport::AddFileTimes(const QString& fileName) {
  line(L::kFile);
  platform::FileTimes times;
  QString problem = fileTimesProblem(fileName);
  if (problem.isEmpty()) {
    const platform::Result read = platform::fileTimes(toNativePath(fileName).constData(), times);
    if (!read)
      problem = QString::fromStdString(read.error.message());
  }
  if (!problem.isEmpty()) {
    throw ReportFailure(inLang(L::kTimesFailed) + QLatin1Char('\n') + fileName + QLatin1Char('\n') +
                        problem);
  }
  line(inLang(L::kCreation) +
       (times.created ? localStamp(*times.created) : inLang(L::kNoBirthTime)));
  line(inLang(L::kLastAccess) + localStamp(times.accessed));
  line(inLang(L::kUpdate) + localStamp(times.modified));
}

QString PropertyReport::fileTimesProblem(const QString& fileName) const {
  switch (platform::kindOf(toNativePath(fileName).constData())) {
  case platform::EntryKind::Missing:
    return inLang(ReportLabels::kNoSuchFile);
  case platform::EntryKind::Folder:
    return inLang(ReportLabels::kIsFolder);
  default:
    return QString();
  }
}

void PropertyReport::line(const QString& text) {
  sink_.appendLine(text);
}

QString PropertyReport::inLang(const BilingualText& text) const {
  return text.in(settings_.LangNum);
}
