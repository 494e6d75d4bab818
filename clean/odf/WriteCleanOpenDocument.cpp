/*
 * Writes a clean OpenDocument copy in two passes. planOdfPackage reads the source to decide what
 * goes, then rewritePackage hands each entry to OdfPartFilter. The filter drops the entry, keeps
 * it, or replaces it with the output of the matching part cleaner or picture filter. An unreadable
 * plan, an encrypted package, an error from rewritePackage or a part whose cleaner threw each
 * gives a failed outcome; an empty outcome is success.
 */
#include "WriteCleanOpenDocument.h"

#include "FormatError.h"
#include "OdfPackagePlan.h"
#include "OdfPartCleaners.h"
#include "PackageRewriter.h"
#include "PictureFilter.h"
#include "findings/FindingBuilder.h"
#include "office/ZipArchive.h"

namespace {

using Kind = PartDecision::Kind;

PartDecision replaced(QByteArray content) {
  return {Kind::Replace, std::move(content)};
}

class OdfPartFilter {
public:
  OdfPartFilter(const OdfPackagePlan& plan, const CleanOptions& options)
      : plan_(plan)
      , options_(options) {
    // One set of dropped names for the manifest cleaner, which reads a name ending in '/' as a
    // folder.
    for (const QString& entry : plan.droppedEntries)
      dropped_.insert(entry);
    for (const QString& folder : plan.droppedFolders)
      dropped_.insert(folder);
  }

  PartDecision operator()(const QString& name, const QByteArray& content) {
    if (plan_.drops(name))
      return {Kind::Drop, {}};
    try {
      return decide(name, content);
    } catch (const FormatError& error) {
      if (failure_.isEmpty())
        failure_ = name + QStringLiteral(": ") + QString::fromUtf8(error.what());
      return {Kind::Drop, {}};
    }
  }

  // The first part that could not be cleaned, with the reason.
  const QString& failure() const { return failure_; }

private:
  PartDecision decide(const QString& name, const QByteArray& content) const {
    if (name == u"META-INF/manifest.xml")
      return replaced(cleanOdfManifest(content, dropped_));
    if (plan_.documentOf(name, u"meta.xml"))
      return replaced(cleanOdfMeta(content));
    if (const QString* document = plan_.documentOf(name, u"settings.xml"))
      return replaced(cleanOdfSettings(content, plan_.droppedSheets.value(*document)));
    for (QStringView part : {u"content.xml", u"styles.xml"})
      if (const QString* document = plan_.documentOf(name, part))
        return replaced(
            cleanOdfContent(content, options_, plan_.hiddenTextStyles.value(*document)));
    // Matches the pictures of the root and of embedded documents. When filterPicture gives
    // nothing, the picture is kept as it is.
    if (name.startsWith(u"Pictures/") || name.contains(u"/Pictures/"))
      if (std::optional<QByteArray> picture = filterPicture(content))
        return replaced(std::move(*picture));
    return {Kind::Keep, {}};
  }

  const OdfPackagePlan& plan_;
  const CleanOptions& options_;
  QSet<QString> dropped_;
  QString failure_;
};

WriterOutcome failed(const FindingText& error) {
  return {error, {}};
}

} // namespace

WriterOutcome writeCleanOpenDocument(const QString& source, const QString& target,
                                     const CleanOptions& options) {
  OdfPackagePlan plan;
  try {
    plan = planOdfPackage(ZipArchive(source), options);
  } catch (const FormatError& error) {
    const QString reason = QString::fromUtf8(error.what());
    return failed(
        {QStringLiteral("読めません: ") + reason, QStringLiteral("could not be read: ") + reason});
  }
  // Returns before rewritePackage is called, so nothing of the target is written.
  if (plan.encrypted)
    return failed(bilingual(u"暗号化された文書は書き直せません",
                            u"An encrypted document cannot be rewritten"));
  OdfPartFilter filter(plan, options);
  const FindingText error =
      rewritePackage(source, target, [&](const QString& name, const QByteArray& content) {
        return filter(name, content);
      });
  // rewritePackage reports failure through a non-empty English text.
  if (!error.en.isEmpty())
    return failed(error);
  if (!filter.failure().isEmpty())
    return failed({QStringLiteral("書き直せない部品があります: ") + filter.failure(),
                   QStringLiteral("A part could not be rewritten: ") + filter.failure()});
  return {};
}
