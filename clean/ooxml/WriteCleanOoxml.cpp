/*
 * Makes the clean copy of an OOXML package: the source is opened as a zip, cleaned in memory by
 * cleanOoxmlPackage and written into the existing target file, and any exception on the way
 * becomes the outcome's error message pair instead of leaving the call.
 */
#include "WriteCleanOoxml.h"

#include "ContentTypesCleaner.h"
#include "OoxmlPartCleaner.h"
#include "office/ZipArchive.h"

WriterOutcome writeCleanOoxml(const QString& source, const QString& target,
                              const CleanOptions& options) {
  WriterOutcome outcome;
  try {
    const ZipArchive zip(source);
    writePackageInto(target, cleanOoxmlPackage(zip, options, QString(), 0, outcome.keptOnPurpose));
  } catch (const std::exception& error) {
    const QString reason = QString::fromUtf8(error.what());
    outcome.error = {QStringLiteral("クリーンコピーを書けません: ") + reason,
                     QStringLiteral("The clean copy could not be written: ") + reason};
  }
  return outcome;
}

QString ooxmlCopyExtension(const QString& extension, const CleanOptions& options) {
  return options.removeMacros ? macroFreeExtension(extension) : extension;
}
