#pragma once

#include "BilingualText.h"

// Messages of the office bridge in both interface languages.
namespace BridgeTexts {

inline constexpr BilingualText kCalcCannotStart{u"OpenOffice Calc が起動できません",
                                                u"OpenOffice Calc cannot start"};
inline constexpr BilingualText kWriterCannotStart{u"OpenOffice Writer が起動できません",
                                                  u"OpenOffice Writer cannot start"};

// Why the office did not start; the second line of the message.
inline constexpr BilingualText kNoOfficeProgram{u"soffice が PATH にありません",
                                                u"soffice is not on the PATH"};
inline constexpr BilingualText kProgramFailed{u"soffice を実行できません：%1",
                                              u"soffice cannot be run: %1"};
inline constexpr BilingualText kEndedWhileStarting{
    u"soffice が起動中に終了しました（終了コード %1）",
    u"soffice ended while starting (exit code %1)"};
inline constexpr BilingualText kCrashedWhileStarting{u"soffice が起動中に異常終了しました",
                                                     u"soffice crashed while starting"};
inline constexpr BilingualText kNoAnswer{u"soffice が %1 秒以内に応答しませんでした",
                                         u"soffice did not answer within %1 seconds"};
inline constexpr BilingualText kNoRuntime{u"UNO ランタイムを初期化できません：%1",
                                          u"The UNO runtime cannot be set up: %1"};
inline constexpr BilingualText kNoProfile{u"作業フォルダーを作成できません：%1",
                                          u"Cannot create the working folder: %1"};

// Why a document could not be read; the reason line of the run's error.
inline constexpr BilingualText kNotAFile{u"通常のファイルではありません",
                                         u"It is not a regular file"};
// The office's own words, when it gives any, follow on a line of their own.
inline constexpr BilingualText kNotLoaded{u"オフィスがファイルを開けませんでした",
                                          u"The office could not open the file"};
inline constexpr BilingualText kNotASpreadsheet{
    u"表計算ドキュメントではありません（オフィスは %1 として読み込みました）",
    u"It is not a spreadsheet (the office read it as %1)"};
inline constexpr BilingualText kNotATextDocument{
    u"文書ドキュメントではありません（オフィスは %1 として読み込みました）",
    u"It is not a text document (the office read it as %1)"};
inline constexpr BilingualText kLoadTimedOut{
    u"オフィスが %1 秒以内に読み込みを終えませんでした",
    u"The office did not finish reading it within %1 seconds"};
inline constexpr BilingualText kOfficeEnded{u"読み込み中にオフィスが終了しました",
                                            u"The office ended while reading it"};
inline constexpr BilingualText kPropertyFailed{u"プロパティの読み取りに失敗しました：%1",
                                               u"Reading a property failed: %1"};

} // namespace BridgeTexts
