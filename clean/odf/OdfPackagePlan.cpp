/*
 * Builds an OdfPackagePlan by reading the package before anything is written. The manifest gives
 * the entries and whether any is encrypted, and the options and media types give the dropped
 * folders and single entries. The documents that remain are listed, with the root as "", and each
 * one's styles.xml and content.xml are read for hidden-text styles and dropped sheets. The writer
 * then asks drops() and documentOf() for each entry. Dropped folders must be filled before the
 * documents loop, which filters through drops().
 */
#include "OdfPackagePlan.h"

#include "FormatError.h"
#include "OdfPartCleaners.h"
#include "findings/XmlScanner.h"
#include "office/ZipArchive.h"

namespace {

const QString ManifestName = QStringLiteral("META-INF/manifest.xml");

struct ManifestEntry {
  QString path;
  QString mediaType;
};

QList<ManifestEntry> readManifest(const ZipArchive& zip, bool& encrypted) {
  QList<ManifestEntry> entries;
  XmlScanner xml(zip.read(ManifestName).value_or(QByteArray()));
  while (xml.next()) {
    // Any encryption-data element sets the flag; nothing here clears it.
    if (xml.is(u"encryption-data"))
      encrypted = true;
    else if (xml.is(u"file-entry"))
      entries.append({xml.attribute(u"full-path"), xml.attribute(u"media-type")});
  }
  return entries;
}

// Everything below these folders goes: what the user sees nowhere, or what
// the options ask to go.
QStringList droppedFolders(const QList<ManifestEntry>& entries, const CleanOptions& options) {
  QStringList folders{QStringLiteral("Thumbnails/")};
  if (options.removeMacros)
    folders << QStringLiteral("Basic/") << QStringLiteral("Scripts/") << QStringLiteral("Dialogs/");
  if (options.removeAttachments)
    for (const ManifestEntry& entry : entries)
      if (entry.path.endsWith(u'/') && entry.path != u"/" &&
          entry.mediaType.startsWith(u"application/vnd.oasis.opendocument."))
        folders << entry.path;
  return folders;
}

bool under(const QString& name, const QSet<QString>& folders) {
  // Checks every prefix that ends in a slash: "Object 1/Pictures/a.png" tries "Object 1/" and then
  // "Object 1/Pictures/". A name with no slash is never under a folder.
  for (qsizetype slash = name.indexOf(u'/'); slash >= 0; slash = name.indexOf(u'/', slash + 1))
    if (folders.contains(name.left(slash + 1)))
      return true;
  return false;
}

// A signature cannot survive the rewrite, and it names its signer.
bool signature(const QString& name) {
  return name.startsWith(u"META-INF/") && name.contains(u"signatures", Qt::CaseInsensitive);
}

} // namespace

bool OdfPackagePlan::drops(const QString& entry) const {
  return droppedEntries.contains(entry) || under(entry, droppedFolders);
}

const QString* OdfPackagePlan::documentOf(const QString& entry, QStringView part) const {
  if (!entry.endsWith(part))
    return nullptr;
  // For "Object 1/content.xml" and "content.xml" the folder is "Object 1/", and a plain
  // "content.xml" gives "" for the root. The pointer aims into documents and stays valid while the
  // plan is unchanged.
  const QStringView folder = QStringView(entry).chopped(part.size());
  for (const QString& document : documents)
    if (document == folder)
      return &document;
  return nullptr;
}

OdfPackagePlan planOdfPackage(const ZipArchive& zip, const CleanOptions& options) {
  OdfPackagePlan plan;
  const QList<ManifestEntry> entries = readManifest(zip, plan.encrypted);
  for (const QString& folder : droppedFolders(entries, options))
    plan.droppedFolders.insert(folder);
  // Objects of other programs are one entry each, not a folder.
  if (options.removeAttachments)
    for (const ManifestEntry& entry : entries)
      if (entry.mediaType == u"application/vnd.sun.star.oleobject")
        plan.droppedEntries.insert(entry.path);

  QSet<QString> listed{QStringLiteral("mimetype"), ManifestName};
  plan.documents.append(QString());
  for (const ManifestEntry& entry : entries) {
    listed.insert(entry.path);
    if (entry.path.endsWith(u'/') && entry.path != u"/" &&
        entry.mediaType.startsWith(u"application/vnd.oasis.opendocument.") &&
        !plan.drops(entry.path))
      plan.documents.append(entry.path);
  }
  // Without a manifest nothing tells which entries belong.
  const bool listing = !entries.isEmpty();
  // Folder entries are skipped. A file goes when a non-empty manifest does not list it (mimetype
  // and the manifest count as listed) or when it is a signature.
  for (const QString& name : zip.names())
    if (!name.endsWith(u'/') && ((listing && !listed.contains(name)) || signature(name)))
      plan.droppedEntries.insert(name);

  for (const QString& document : plan.documents) {
    if (const auto styles = zip.read(document + QStringLiteral("styles.xml")))
      plan.hiddenTextStyles.insert(document, odfHiddenTextStyles(*styles));
    if (const auto content = zip.read(document + QStringLiteral("content.xml")))
      plan.droppedSheets.insert(document, odfDroppedSheets(*content, options));
  }
  return plan;
}
