#include "LanguageChoice.h"

#include "FileOps.h"
#include "NativePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kJapanese = QStringLiteral("JPN");
const QString kEnglish = QStringLiteral("ENU");

QJsonObject readStore(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  // A store that does not parse holds no usable choice.
  return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

LanguageChoice::LanguageChoice(QString storeFile, QString programPath)
    : storeFile_(std::move(storeFile))
    , programPath_(std::move(programPath)) {}

QString LanguageChoice::storeFileFor(const QString& perUserFolder) {
  if (perUserFolder.isEmpty())
    return QString();
  return QFileInfo(perUserFolder).dir().filePath(QStringLiteral("Locales.json"));
}

std::optional<int> LanguageChoice::read() const {
  if (storeFile_.isEmpty() || programPath_.isEmpty())
    return std::nullopt;
  const QJsonValue value = readStore(storeFile_).value(programPath_);
  if (value == kJapanese)
    return 0;
  if (value == kEnglish)
    return 1;
  return std::nullopt;
}

StoreResult LanguageChoice::write(std::optional<int> langNum) const {
  if (storeFile_.isEmpty() || programPath_.isEmpty())
    return StoreResult::failure(storeFile_,
                                std::make_error_code(std::errc::no_such_file_or_directory));
  QJsonObject store = readStore(storeFile_);
  if (langNum)
    store.insert(programPath_, *langNum == 0 ? kJapanese : kEnglish);
  else
    store.remove(programPath_);
  const QByteArray folder = toNativePath(QFileInfo(storeFile_).absolutePath());
  platform::Result result = platform::createFolders(folder.constData());
  if (result) {
    const QByteArray bytes = QJsonDocument(store).toJson(QJsonDocument::Indented);
    result = platform::writeFileAtomic(toNativePath(storeFile_).constData(),
                                       std::string_view(bytes.constData(), size_t(bytes.size())));
  }
  return result ? StoreResult::success() : StoreResult::failure(storeFile_, result.error);
}
