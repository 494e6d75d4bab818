#include "CleanTexts.h"

#include "findings/FindingEscape.h"

namespace CleanTexts {

namespace {

// Places named in one message at most; the rest are counted.
constexpr int kListed = 5;

FindingText withDetail(const char16_t* ja, const char16_t* en, const QString& detail) {
  return {QString::fromUtf16(ja).arg(detail), QString::fromUtf16(en).arg(detail)};
}

QString systemReason(const std::error_code& error) {
  return QString::fromStdString(error.message());
}

} // namespace

FindingText shortcut() {
  return {QStringLiteral("ショートカットはクリーンコピーの対象外です"),
          QStringLiteral("shortcuts are not cleaned")};
}

FindingText unknownKind() {
  return {QStringLiteral("この種類のファイルはクリーンコピーの対象外です"),
          QStringLiteral("this kind of file is not cleaned")};
}

FindingText notAFile(const QString& reason) {
  return withDetail(u"クリーンコピーを作れません: %1", u"no clean copy can be made: %1", reason);
}

FindingText signedFile() {
  return {QStringLiteral("署名されたファイルです。クリーンコピーを作ると署名が無効になります"),
          QStringLiteral("the file is signed: a clean copy would break its signature")};
}

FindingText nameTooLong() {
  return {QStringLiteral("クリーンコピーの名前が長すぎます"),
          QStringLiteral("the name of the clean copy would be too long")};
}

FindingText namesTaken() {
  return {QStringLiteral("クリーンコピーの名前がすべて使われています"),
          QStringLiteral("every name for the clean copy is taken")};
}

FindingText invalidName() {
  return {QStringLiteral("クリーンコピーの名前が正しくありません（接尾辞を確認してください）"),
          QStringLiteral("the clean copy's name is not valid (check the suffix)")};
}

FindingText cannotWrite(const std::error_code& error) {
  return withDetail(u"クリーンコピーを書き込めませんでした: %1",
                    u"the clean copy could not be written: %1", systemReason(error));
}

FindingText writerFailed(const FindingText& why) {
  return {QStringLiteral("クリーンコピーを作れませんでした: %1").arg(why.ja),
          QStringLiteral("the clean copy could not be made: %1").arg(why.en)};
}

FindingText cannotPublish(const std::error_code& error) {
  return withDetail(u"クリーンコピーを保存できませんでした: %1",
                    u"the clean copy could not be saved: %1", systemReason(error));
}

FindingText remained(const QList<Finding>& remaining) {
  QStringList places;
  for (const Finding& finding : remaining) {
    if (places.size() == kListed)
      break;
    const QString where = finding.where.isEmpty() ? finding.what.en : finding.where;
    places << QStringLiteral("%1 (%2)").arg(categoryName(finding.category),
                                            escapedForDisplay(where));
  }
  QString list = places.join(QStringLiteral(", "));
  if (remaining.size() > kListed)
    list += QStringLiteral(", +%1").arg(remaining.size() - kListed);
  return withDetail(u"コピーに残っていたため、クリーンコピーを破棄しました: %1",
                    u"the clean copy was discarded: it still held %1", list);
}

FindingText leftBehind(const FindingText& why, const QString& path) {
  return {QStringLiteral("%1（コピーを削除できませんでした: %2）").arg(why.ja, path),
          QStringLiteral("%1 (the copy could not be removed: %2)").arg(why.en, path)};
}

} // namespace CleanTexts
