/*
 * Gives the interface names of the categories and the one-line count summary shown over a file's
 * findings. findingSummary counts findings per category with categoryCounts and labels each count
 * with categoryLabel in the chosen language. The total comes first.
 */
#include "FindingSummary.h"

#include <QMap>

// English labels are plural and lower case for use inside the summary line.
FindingText categoryLabel(FindingCategory category) {
  switch (category) {
  case FindingCategory::Property:
    return {QStringLiteral("プロパティ"), QStringLiteral("properties")};
  case FindingCategory::Comment:
    return {QStringLiteral("コメント"), QStringLiteral("comments")};
  case FindingCategory::Person:
    return {QStringLiteral("人物"), QStringLiteral("people")};
  case FindingCategory::Revision:
    return {QStringLiteral("変更履歴"), QStringLiteral("tracked changes")};
  case FindingCategory::Hidden:
    return {QStringLiteral("非表示の内容"), QStringLiteral("hidden content")};
  case FindingCategory::Notes:
    return {QStringLiteral("ノート"), QStringLiteral("notes")};
  case FindingCategory::ExternalLink:
    return {QStringLiteral("外部リンク"), QStringLiteral("external links")};
  case FindingCategory::Path:
    return {QStringLiteral("パス"), QStringLiteral("paths")};
  case FindingCategory::Printer:
    return {QStringLiteral("プリンター"), QStringLiteral("printers")};
  case FindingCategory::Thumbnail:
    return {QStringLiteral("縮小画像"), QStringLiteral("thumbnails")};
  case FindingCategory::Embedded:
    return {QStringLiteral("埋め込み"), QStringLiteral("embedded files")};
  case FindingCategory::Macro:
    return {QStringLiteral("マクロ"), QStringLiteral("macros")};
  case FindingCategory::Location:
    return {QStringLiteral("位置情報"), QStringLiteral("locations")};
  case FindingCategory::Device:
    return {QStringLiteral("機器"), QStringLiteral("devices")};
  case FindingCategory::Identifier:
    return {QStringLiteral("識別子"), QStringLiteral("identifiers")};
  case FindingCategory::CustomData:
    return {QStringLiteral("独自データ"), QStringLiteral("custom data")};
  case FindingCategory::Form:
    return {QStringLiteral("フォーム"), QStringLiteral("form fields")};
  case FindingCategory::Signature:
    return {QStringLiteral("署名"), QStringLiteral("signatures")};
  case FindingCategory::PictureMetadata:
    return {QStringLiteral("画像の情報"), QStringLiteral("picture metadata")};
  case FindingCategory::Unreferenced:
    return {QStringLiteral("参照されない部品"), QStringLiteral("unreferenced parts")};
  case FindingCategory::Unreadable:
    return {QStringLiteral("読めない部分"), QStringLiteral("unreadable parts")};
  }
  // Reached only by a value outside the enumerators.
  return {};
}

QList<QPair<FindingCategory, int>> categoryCounts(const QList<Finding>& findings) {
  // Keyed by the enum's int value, so the QMap's sorted order lists categories in declaration
  // order, whatever order they were found in. Findings Comment, Revision, Comment give (Comment,
  // 2), (Revision, 1).
  QMap<int, int> counts;
  for (const Finding& finding : findings)
    ++counts[static_cast<int>(finding.category)];
  QList<QPair<FindingCategory, int>> list;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    list.append({static_cast<FindingCategory>(it.key()), it.value()});
  return list;
}

// langNum 0 gives Japanese and any other value English, as in FindingText::in.
QString findingSummary(const QList<Finding>& findings, int langNum) {
  QStringList parts;
  for (const auto& [category, count] : categoryCounts(findings))
    parts.append(categoryLabel(category).in(langNum) + u' ' + QString::number(count));
  // The total counts list entries, not the count field of each finding. With no findings, the line
  // is just "0 件" or "0 items".
  const QString total = langNum == 0 ? QStringLiteral("%1 件").arg(findings.size())
                                     : QStringLiteral("%1 items").arg(findings.size());
  return parts.isEmpty() ? total : total + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}
