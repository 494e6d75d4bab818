/*
 * Inspects an OpenDocument package for content that travels with the file unseen. inspectPackage
 * reads meta.xml, the main content and styles, settings.xml and then the manifest. Each manifest
 * entry is treated as a thumbnail, a macro, an embedded sub-document or a picture. Zip entries the
 * manifest does not list are reported as unreferenced. Reads run inside guarded, so a damaged part
 * becomes an Unreadable finding unless the byte budget is exceeded, in which case the error ends
 * the inspection.
 */
#include "FindInOpenDocument.h"

#include "FindInOoxml.h"
#include "FindInPicture.h"
#include "FindingBuilder.h"
#include "FormatError.h"
#include "OdfScan.h"
#include "XmlScanner.h"
#include "office/ZipArchive.h"

#include <QSet>

namespace {

// Entries the manifest lists are reported one by one up to this many.
constexpr int MaxEntriesListed = 50;

struct ManifestEntry {
  QString path;
  QString mediaType;
};

// Entries past ZipArchive::kMaxEntries are not collected, but the rest of the manifest is still
// scanned.
QList<ManifestEntry> readManifest(OdfScan& scan) {
  QList<ManifestEntry> entries;
  XmlScanner xml(scan.read(QStringLiteral("META-INF/manifest.xml")));
  while (xml.next())
    if (xml.is(u"file-entry") && entries.size() < ZipArchive::kMaxEntries)
      entries.append({xml.attribute(u"full-path"), xml.attribute(u"media-type")});
  return entries;
}

template <typename Find> void guarded(OdfScan& scan, const QString& part, Find find) {
  try {
    find();
  } catch (const FormatError& error) {
    // Once more than kMaxBytes have been read, the error is rethrown so that it reaches
    // inspectGuarded.
    if (scan.bytesRead > OdfScan::kMaxBytes)
      throw;
    scan.findings.append(unreadableFinding(QString::fromUtf8(error.what()), part));
  }
}

// The content and styles of the document itself or of an embedded object
// ("Object 1/").
void findInDocumentParts(OdfScan& scan, const QString& folder) {
  for (const QString& name : {QStringLiteral("content.xml"), QStringLiteral("styles.xml")}) {
    const QString part = folder + name;
    if (scan.zip.contains(part))
      guarded(scan, part, [&] { findInOdfContent(scan, part); });
  }
}

bool isSubDocument(const ManifestEntry& entry) {
  // A folder entry other than the root whose media type is an OpenDocument one, such as "Object
  // 1/".
  return entry.path.endsWith(u'/') && entry.path != u"/" &&
         entry.mediaType.startsWith(u"application/vnd.oasis.opendocument.");
}

void findInEntry(OdfScan& scan, const ManifestEntry& entry) {
  const QString& path = entry.path;
  if (path.startsWith(u"Thumbnails/") && !path.endsWith(u'/')) {
    scan.add(FindingCategory::Thumbnail, bilingual(u"縮小画像", u"Thumbnail"), path, path,
             bilingual(u"保存した時の1ページ目が、後で変えた内容と違っても残っています",
                       u"Shows the first page as it was saved, even after later changes"));
  } else if ((path.startsWith(u"Basic/") || path.startsWith(u"Scripts/")) && !path.endsWith(u'/') &&
             !path.endsWith(u"-lb.xml") && !path.endsWith(u"-lc.xml")) {
    scan.add(FindingCategory::Macro, bilingual(u"マクロ", u"Macros"), path, path,
             bilingual(u"開いた人の環境で動くプログラムです",
                       u"Code that runs on the recipient's computer"));
  } else if (isSubDocument(entry)) {
    scan.add(FindingCategory::Embedded, bilingual(u"埋め込まれたオブジェクト", u"Embedded object"),
             path, path,
             bilingual(u"埋め込んだものが、その中身と情報ごと渡ります",
                       u"The embedded object travels whole, with everything it carries"));
    // The sub-document's content and styles are read with its folder as prefix, such as "Object
    // 1/content.xml".
    findInDocumentParts(scan, path);
  } else if (path.startsWith(u"Pictures/") && !path.endsWith(u'/')) {
    guarded(scan, path, [&] { findInPackagePicture(scan.read(path), path, scan.findings); });
  }
}

void findUnlisted(OdfScan& scan, const QList<ManifestEntry>& entries) {
  QSet<QString> listed{QStringLiteral("mimetype"), QStringLiteral("META-INF/manifest.xml")};
  for (const ManifestEntry& entry : entries)
    listed.insert(entry.path);
  int reported = 0;
  for (const QString& name : scan.zip.names()) {
    // The counter rises only for entries that would be reported, so the first 50 unlisted files
    // are named and later ones are skipped with no summary.
    if (name.endsWith(u'/') || listed.contains(name) || ++reported > MaxEntriesListed)
      continue;
    scan.add(FindingCategory::Unreferenced,
             bilingual(u"目録にない部品", u"Entry the manifest does not list"), name, name,
             bilingual(u"どの画面にも出ませんが、ファイルと一緒に渡ります",
                       u"No view shows it, but it travels with the file"));
  }
}

void inspectPackage(const ZipArchive& zip, QList<Finding>& findings) {
  OdfScan scan{zip, findings};
  // Both parts are optional; one that is there must be well formed.
  if (zip.contains(QStringLiteral("meta.xml")))
    guarded(scan, QStringLiteral("meta.xml"),
            [&] { findInOdfMeta(scan, QStringLiteral("meta.xml")); });
  findInDocumentParts(scan, QString());
  if (zip.contains(QStringLiteral("settings.xml")))
    guarded(scan, QStringLiteral("settings.xml"),
            [&] { findInOdfSettings(scan, QStringLiteral("settings.xml")); });
  QList<ManifestEntry> entries;
  // A manifest that fails to read leaves entries empty, so no entry is examined and no unlisted
  // entries are reported.
  guarded(scan, QStringLiteral("META-INF/manifest.xml"), [&] { entries = readManifest(scan); });
  for (const ManifestEntry& entry : entries)
    findInEntry(scan, entry);
  if (!entries.isEmpty())
    findUnlisted(scan, entries);
}

template <typename Open> void inspectGuarded(Open open, QList<Finding>& findings) {
  try {
    const ZipArchive zip = open();
    inspectPackage(zip, findings);
  } catch (const std::exception& error) {
    findings.append(unreadableFinding(QString::fromUtf8(error.what()), QString()));
  }
}

} // namespace

void findInOpenDocument(const QString& path, QList<Finding>& findings) {
  inspectGuarded([&] { return ZipArchive(path); }, findings);
}

void findInOpenDocument(const QByteArray& bytes, QList<Finding>& findings) {
  inspectGuarded([&] { return ZipArchive(bytes); }, findings);
}
