#include "WriteCleanOoxml.h"

#include "ContentTypesCleaner.h"
#include "OoxmlPartCleaner.h"
#include "office/ZipArchive.h"

#include <QFile>

namespace {

void writeInto(const QString& target, const QByteArray& bytes) {
  QFile file(target);
  if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly) ||
      file.write(bytes) != bytes.size() || !file.flush())
    throw std::runtime_error(file.errorString().toStdString());
}

} // namespace

WriterOutcome writeCleanOoxml(const QString& source, const QString& target,
                              const CleanOptions& options) {
  WriterOutcome outcome;
  try {
    const ZipArchive zip(source);
    writeInto(target, cleanOoxmlPackage(zip, options, QString(), 0, outcome.keptOnPurpose));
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
