#pragma once

#include "BilingualText.h"

// Why a PDF reader could not read a file, in both interface languages; they
// follow the run's error message that names the file.
namespace PdfLabels {

inline constexpr BilingualText kPdfInfoBusy{
    u"pdfinfo は別のファイルを読み取り中です。終わってからもう一度お試しください",
    u"pdfinfo is still reading another file; try again when it has finished."};
inline constexpr BilingualText kPdfInfoNotStarted{u"pdfinfo を起動できませんでした：",
                                                  u"Could not start pdfinfo: "};
// %1: the time limit in seconds.
inline constexpr BilingualText kPdfInfoTimedOut{
    u"pdfinfo が %1 秒以内に終わらなかったため、止めました",
    u"pdfinfo did not finish within %1 seconds and was stopped."};
// %1: the exit code.
inline constexpr BilingualText kPdfInfoFailed{u"pdfinfo が終了コード %1 で終わりました",
                                              u"pdfinfo ended with exit code %1."};
inline constexpr BilingualText kPdfInfoCrashed{u"pdfinfo が異常終了しました", u"pdfinfo crashed."};
inline constexpr BilingualText kLibraryCannotLoad{u"PDF として読み込めませんでした",
                                                  u"The file could not be loaded as a PDF."};
inline constexpr BilingualText kLibraryLocked{u"パスワードで保護されています",
                                              u"The document is protected by a password."};

} // namespace PdfLabels
