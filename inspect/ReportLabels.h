#pragma once

#include "BilingualText.h"

#include <QString>

// The fixed texts of the property report in both interface languages.
namespace ReportLabels {

inline constexpr char16_t kStars[] = u"*************************************************";
inline constexpr char16_t kFileNameLine[] = u"ファイル名：";

inline constexpr BilingualText kExplanation{u"【説明】", u"【Explanation】"};
inline constexpr BilingualText kOriginalLocation{u"【元の場所】", u"【Original location】"};
inline constexpr BilingualText kTitle{u"  タイトル： ", u"  Title： "};
inline constexpr BilingualText kSubject{u"  表題： ", u"  Subject： "};
inline constexpr BilingualText kTag{u"  タグ： ", u"  Tag： "};
inline constexpr BilingualText kCategory{u"  分類項目： ", u"  Classification： "};
inline constexpr BilingualText kComment{u"  コメント： ", u"  Comment： "};
inline constexpr BilingualText kAuthor{u"  作成者： ", u"  Author： "};
inline constexpr BilingualText kLastSavedBy{u"  前回保存者： ", u"  Last saved by： "};
inline constexpr BilingualText kRevision{u"  改訂番号： ", u"  Revision number： "};
inline constexpr BilingualText kVersion{u"  バージョン番号： ", u"  Version number： "};
inline constexpr BilingualText kProgram{u"  プログラム名： ", u"  Program name： "};
inline constexpr BilingualText kCompany{u"  会社： ", u"  Company： "};
inline constexpr BilingualText kManager{u"  マネージャ： ", u"  Manager： "};
inline constexpr BilingualText kContentCreated{u"  コンテンツの作成日時： ",
                                               u"  Content creation date & time： "};
inline constexpr BilingualText kLastSaved{u"  前回の保存日時： ", u"  Last save date & time： "};

inline constexpr BilingualText kNoDetail1{u"詳細プロパティが取得できません",
                                          u"Unable to get detailed properties"};
inline constexpr BilingualText kNoDetail2{
    u"ファイルの作成あるいは読込み可能なアプリケーションで調べてください",
    u"Please check the application that can create or read the file."};

inline constexpr BilingualText kFile{u"【ファイル】", u"【File】"};
inline constexpr BilingualText kCreation{u"  作成日時：", u"  Creation："};
inline constexpr BilingualText kLastAccess{u"  最終アクセス日時：", u"  Last access："};
inline constexpr BilingualText kUpdate{u"  更新日時：", u"  Update："};
// Shown after the creation label where the file system keeps no birth time.
inline constexpr BilingualText kNoBirthTime{u"（ファイルシステムに記録なし）",
                                            u"(not kept by the file system)"};
inline constexpr BilingualText kTimesFailed{u"ファイルの日時を取得できません",
                                            u"Cannot read the file times"};
inline constexpr BilingualText kNoSuchFile{u"ファイルがありません", u"No such file"};
inline constexpr BilingualText kIsFolder{u"フォルダーです", u"It is a folder"};

inline constexpr BilingualText kLinkDestination{u"【リンク先】", u"【Link destination】"};
inline constexpr BilingualText kLinkTargetReport{u"※リンク先ファイルのプロパティ",
                                                 u"※Link destination file properties"};
inline constexpr BilingualText kLinkCycle{
    u"※リンク先はこのリンクの連鎖の中で既に調べたため、ここで止めます：",
    u"※The link destination was already checked in this chain of links; stopping here: "};
inline constexpr BilingualText kLinkTooDeep{
    u"※リンクが 8 段を超えて連なっているため、ここで止めます：",
    u"※The chain of links is more than 8 deep; stopping here: "};

// Ends a run whose source could not read the file.
inline constexpr BilingualText kReadFailed{u"プロパティを読み取れませんでした",
                                           u"Could not read the properties"};

// The error text of a run that ends because the file's properties could not
// be read: the message, the file, and the reader's reason when it gave one.
inline QString readFailed(int langNum, const QString& fileName, const QString& reason = {}) {
  QString text = kReadFailed.in(langNum) + u'\n' + fileName;
  if (!reason.isEmpty())
    text += u'\n' + reason;
  return text;
}

} // namespace ReportLabels
