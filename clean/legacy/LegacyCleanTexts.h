/*
 * Fixed messages for a legacy clean copy that was not made, each with a Japanese text at index 0
 * and an English text at index 1 of in().
 */
#pragma once

#include "BilingualText.h"

// Why a legacy clean copy was not made, in both interface languages.
namespace LegacyCleanTexts {

inline constexpr BilingualText kNoOfficeBridge{
    u"このビルドにはオフィスとの連携がありません（libreoffice-dev が必要です）",
    u"This build has no office bridge (it needs libreoffice-dev)"};
inline constexpr BilingualText kNotLegacy{u"Word 97 文書または Excel 97 ブックではありません",
                                          u"It is not a Word 97 document or Excel 97 workbook"};
inline constexpr BilingualText kCannotRead{u"元のファイルを読めません：%1",
                                           u"The original cannot be read: %1"};
// %1 receives the limit in megabytes: WriteCleanLegacyOffice's byte limit shifted right by 20,
// which is 256.
inline constexpr BilingualText kTooLarge{u"%1 MB を超えるファイルは扱えません",
                                         u"Files larger than %1 MB are not copied"};
// This message is also used when the work copy of the original cannot be written. It is appended
// under kCannotStart when the office profile cannot be acquired.
inline constexpr BilingualText kNoWorkFolder{u"作業フォルダーを作成できません：%1",
                                             u"Cannot create the working folder: %1"};
inline constexpr BilingualText kCannotStart{u"オフィスを起動できません",
                                            u"The office cannot start"};
inline constexpr BilingualText kStepFailed{u"オフィスが取り除けませんでした：%1",
                                           u"The office could not remove it: %1"};
inline constexpr BilingualText kNotStored{u"オフィスがコピーを書き込めませんでした：%1",
                                          u"The office could not write the copy: %1"};
inline constexpr BilingualText kOfficeEnded{u"コピーの作成中にオフィスが終了しました",
                                            u"The office ended while making the copy"};
// %1 receives the office load limit in whole seconds.
inline constexpr BilingualText kTimedOut{u"オフィスが %1 秒以内にコピーを終えませんでした",
                                         u"The office did not finish the copy within %1 seconds"};
// %1 receives every remaining finding as its description with its value quoted, joined by the
// separator of each language.
inline constexpr BilingualText kRemains{u"コピーにまだ残っています：%1", u"Still in the copy: %1"};
inline constexpr BilingualText kCannotWrite{u"コピーを書き込めません：%1",
                                            u"The copy cannot be written: %1"};

} // namespace LegacyCleanTexts
