#include "IniFile.h"

#include "FileOps.h"
#include "NativePath.h"

#include <SimpleIni.h>

#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <limits>
#include <string>

namespace {

const UChar* u16(const QString& text) {
  return reinterpret_cast<const UChar*>(text.utf16());
}

bool isCommentLine(const QString& trimmedLine) {
  return trimmedLine.startsWith(u';') || trimmedLine.startsWith(u'#');
}

// The library keeps a comment only in front of the entry it belongs to, so
// comment lines after the last entry of the file would be lost on saving.
QString trailingComment(const QString& text) {
  const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  qsizetype first = lines.size();
  while (first > 0) {
    const QString line = lines.at(first - 1).trimmed();
    if (!line.isEmpty() && !isCommentLine(line))
      break;
    --first;
  }
  if (first == 0)
    return QString(); // comments only: the library keeps them as the file comment
  QStringList comment;
  for (qsizetype i = first; i < lines.size(); ++i) {
    if (isCommentLine(lines.at(i).trimmed()))
      comment << lines.at(i);
  }
  return comment.join(u'\n');
}

bool allDigits(QStringView digits, int base) {
  for (QChar c : digits) {
    const bool decimal = c >= u'0' && c <= u'9';
    const bool hex = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (!decimal && !(base == 16 && hex))
      return false;
  }
  return !digits.isEmpty();
}

std::optional<int> parseDigits(QStringView digits, int base, bool negative) {
  // QString's own parsing would also take blanks, signs and a second prefix.
  if (!allDigits(digits, base))
    return std::nullopt;
  bool ok = false;
  const qulonglong magnitude = digits.toULongLong(&ok, base);
  if (!ok)
    return std::nullopt;
  if (base == 16) {
    // Eight hexadecimal digits fill all 32 bits, sign bit included.
    if (magnitude > std::numeric_limits<quint32>::max())
      return std::nullopt;
    const int value = int(quint32(magnitude));
    return negative ? int(0u - quint32(value)) : value;
  }
  const qint64 limit = negative ? qint64(std::numeric_limits<int>::max()) + 1
                                : qint64(std::numeric_limits<int>::max());
  if (magnitude > quint64(limit))
    return std::nullopt;
  return int(negative ? -qint64(magnitude) : qint64(magnitude));
}

} // namespace

struct IniFile::Data {
  CSimpleIniW ini;
  QString trailingComment;

  Data() {
    ini.SetUnicode(true);
    ini.SetSpaces(false);
  }
};

IniFile::IniFile(const QString& path)
    : path_(path)
    , d_(std::make_unique<Data>()) {}

IniFile::~IniFile() = default;

StoreResult IniFile::load() {
  std::string content;
  const platform::Result read = platform::readFile(toNativePath(path_).constData(), content);
  if (read.error == std::errc::no_such_file_or_directory ||
      read.error == std::errc::not_a_directory)
    return StoreResult::success();
  if (!read)
    return StoreResult::failure(path_, read.error);
  if (d_->ini.LoadData(content) < 0)
    return StoreResult::failure(path_, std::make_error_code(std::errc::illegal_byte_sequence));
  d_->trailingComment = trailingComment(QString::fromUtf8(content));
  return StoreResult::success();
}

std::optional<int> IniFile::parseInteger(const QString& text) {
  QStringView rest = QStringView(text).trimmed();
  bool negative = false;
  if (rest.startsWith(u'-') || rest.startsWith(u'+')) {
    negative = rest.front() == u'-';
    rest = rest.mid(1);
  }
  if (rest.startsWith(u"0x", Qt::CaseInsensitive))
    return parseDigits(rest.mid(2), 16, negative);
  if (rest.startsWith(u'$'))
    return parseDigits(rest.mid(1), 16, negative);
  return parseDigits(rest, 10, negative);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
  const UChar* value = d_->ini.GetValue(u16(section), u16(key));
  if (!value)
    return defaultValue;
  return parseInteger(QString::fromUtf16(value)).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
  return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
  const UChar* value = d_->ini.GetValue(u16(section), u16(key));
  return value ? QString::fromUtf16(value) : defaultValue;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
  writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
  writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
  d_->ini.SetValue(u16(section), u16(key), u16(value));
}

StoreResult IniFile::save() const {
  std::string content;
  if (d_->ini.Save(content, false) < 0)
    return StoreResult::failure(path_, std::make_error_code(std::errc::illegal_byte_sequence));
  if (!d_->trailingComment.isEmpty())
    content += "\n" + d_->trailingComment.toStdString() + "\n";
  const platform::Result written =
      platform::writeFileAtomic(toNativePath(path_).constData(), content);
  if (!written)
    return StoreResult::failure(path_, written.error);
  return StoreResult::success();
}
