/*
 * Copies a zip package entry by entry into a new in-memory archive, letting a filter keep, drop or
 * replace each part, then writes the result into an existing target file. Duplicate names and
 * oversized content throw FormatError before anything is written, and rewritePackage turns any
 * exception into a message pair.
 */
#include "PackageRewriter.h"

#include "FormatError.h"
#include "ZipBuilder.h"
#include "office/ZipArchive.h"

#include <QFile>
#include <QSet>

namespace {

// Two entries of one name (ignoring case, as the readers look them up) leave
// open which of them an office reads.
void refuseDuplicates(const QStringList& names) {
  QSet<QString> seen;
  for (const QString& name : names) {
    // Case is folded, so "Word/a.xml" and "word/A.xml" count as the same name.
    const QString folded = name.toLower();
    if (seen.contains(folded))
      throw FormatError("two entries of the same name");
    seen.insert(folded);
  }
}

} // namespace

void writePackageInto(const QString& target, const QByteArray& package) {
  QFile file(target);
  // ExistingOnly makes the open fail when target does not exist; a short write or a failed flush
  // also throws.
  if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly) ||
      file.write(package) != package.size() || !file.flush())
    throw FormatError(file.errorString().toStdString());
}

QByteArray rewrittenPackage(const ZipArchive& zip, const PartFilter& filter) {
  const QStringList names = zip.names();
  refuseDuplicates(names);
  ZipBuilder builder;
  qint64 bytesRead = 0;
  for (qsizetype i = 0; i < names.size(); ++i) {
    const QString& name = names.at(i);
    const bool folder = name.endsWith(u'/');
    const QByteArray content = folder ? QByteArray() : zip.read(name).value_or(QByteArray());
    // The cap counts every entry read, including those the filter then drops; an entry that cannot
    // be read counts as empty content.
    bytesRead += content.size();
    if (bytesRead > kMaxPackageBytes)
      throw FormatError("package larger than a document may be");
    const PartDecision decision = filter(name, content);
    if (decision.kind == PartDecision::Kind::Drop)
      continue;
    if (folder)
      builder.addFolder(name);
    else
      builder.addFile(name,
                      decision.kind == PartDecision::Kind::Replace ? decision.content : content,
                      i == 0 && name == u"mimetype");
  }
  return builder.finish();
}

FindingText rewritePackage(const QString& source, const QString& target, const PartFilter& filter) {
  try {
    const ZipArchive zip(source);
    writePackageInto(target, rewrittenPackage(zip, filter));
    return {};
  } catch (const std::exception& error) {
    const QString reason = QString::fromUtf8(error.what());
    return {QStringLiteral("パッケージを書き直せません: ") + reason,
            QStringLiteral("The package could not be rewritten: ") + reason};
  }
}
