#include "LegacyProperties.h"

#include "FormatError.h"
#include "ole/CompoundFile.h"
#include "ole/PropertySet.h"
#include "ole/PropertySetName.h"

#include <QUuid>

namespace {

// Property-set streams are small; a thumbnail in the summary set is the
// largest thing they usually hold.
constexpr qint64 MaxPropertySetStream = 16 * 1024 * 1024;
// 100 ns ticks from 1601-01-01 to 1970-01-01.
constexpr uint64_t UnixEpochInFileTime = 116'444'736'000'000'000;

const QUuid SummaryInformation(u"{F29F85E0-4FF9-1068-AB91-08002B27B3D9}");
const QUuid DocSummaryInformation(u"{D5CDD502-2E9C-101B-9397-08002B2CF9AE}");

std::optional<PropertySet> readSet(const CompoundFile& storage, const QUuid& fmtid,
                                   int ansiCodePage) {
  try {
    const auto stream = storage.readRootStream(propertySetStreamName(fmtid), MaxPropertySetStream);
    return stream ? PropertySet::fromStream(*stream, fmtid, ansiCodePage) : std::nullopt;
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

// Text as stored; a number stored where text belongs in decimal.
QString textOf(const PropertySet& set, uint32_t id) {
  try {
    return set.text(id);
  } catch (const FormatError&) {
  }
  try {
    return QString::number(set.number(id));
  } catch (const FormatError&) {
    return QString();
  }
}

QDateTime dateOf(const PropertySet& set, uint32_t id) {
  uint64_t fileTime = 0;
  try {
    fileTime = set.fileTime(id);
  } catch (const FormatError&) {
  }
  if (fileTime == 0)
    return QDateTime();
  // Whole milliseconds, counted from 1970 so that the value fits QDateTime.
  const qint64 msecs = fileTime >= UnixEpochInFileTime
                           ? static_cast<qint64>((fileTime - UnixEpochInFileTime) / 10'000)
                           : -static_cast<qint64>((UnixEpochInFileTime - fileTime) / 10'000);
  return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

void readSummary(const PropertySet& set, OfficeProperties& properties) {
  properties.title = textOf(set, 2);
  properties.subject = textOf(set, 3);
  properties.author = textOf(set, 4);
  properties.keywords = textOf(set, 5);
  properties.comments = textOf(set, 6);
  properties.lastAuthor = textOf(set, 8);
  properties.revisionNumber = textOf(set, 9);
  properties.creationDate = dateOf(set, 12);
  properties.lastSaveTime = dateOf(set, 13);
  properties.applicationName = textOf(set, 18);
}

void readDocumentSummary(const PropertySet& set, OfficeProperties& properties) {
  properties.category = textOf(set, 2);
  properties.manager = textOf(set, 14);
  properties.company = textOf(set, 15);
}

} // namespace

std::optional<OfficeProperties> readLegacyProperties(QIODevice& device, OfficeApp app,
                                                     int ansiCodePage) {
  CompoundFile storage(device);
  const QStringList mainStreams = legacyMainStreams(app);
  storage.preloadRootEntries(mainStreams +
                             QStringList{propertySetStreamName(SummaryInformation),
                                         propertySetStreamName(DocSummaryInformation)});
  bool ownDocument = false;
  for (const QString& name : mainStreams)
    ownDocument = ownDocument || storage.hasRootStream(name);
  if (!ownDocument)
    return std::nullopt;

  OfficeProperties properties;
  if (const auto set = readSet(storage, SummaryInformation, ansiCodePage))
    readSummary(*set, properties);
  if (const auto set = readSet(storage, DocSummaryInformation, ansiCodePage))
    readDocumentSummary(*set, properties);
  return properties;
}
