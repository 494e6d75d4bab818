#include "ZoneTooltip.h"

#include "BilingualText.h"
#include "Placeholder.h"
#include "TDropSettings.h"

namespace {

const BilingualText kRemoveHeader{
    u"ドロップしたファイル・フォルダーの名前からヘッダーを取り除きます。",
    u"Removes the header from the names of the dropped files and "
    u"folders."};
const BilingualText kAddHeader{
    u"ドロップしたファイル・フォルダーの名前の先頭にヘッダー %1 を付けます"
    u"（付いているヘッダーは置き換えます）。",
    u"Puts the header %1 in front of the names of the dropped files and folders (a header "
    u"they carry is exchanged)."};
const BilingualText kHeaderCopy{u"ファイルは元のまま残し、新しい名前のコピーを作ります。",
                                u"A file stays as it is; a copy gets the new name."};
const BilingualText kDeleteRight{
    u"名前の末尾（拡張子の前）の%1文字を、フッタータブで選んだ種類の文字なら削除します。"
    u"RF: は右側（名前の末尾）のフッターです。",
    u"Deletes the last %1 characters of the name (before the extension) when they are of "
    u"the kind chosen on the Footer tab. RF: means footers on the right (end of the name)."};
const BilingualText kDeleteLeft{
    u"名前の先頭の%1文字を、フッタータブで選んだ種類の文字なら削除します。"
    u"LF: は左側（名前の先頭）のフッターです。",
    u"Deletes the first %1 characters of the name when they are of the kind chosen on the "
    u"Footer tab. LF: means footers on the left (start of the name)."};
const BilingualText kProperties{
    u"ドロップしたファイルの文書プロパティを表示します。ファイルは読むだけで変更しません。",
    u"Shows the document properties of the dropped file; the file is only read, never "
    u"changed."};
const BilingualText kAddRight{
    u"名前の末尾（拡張子の前）にフッター %1 を付けます。RF: は右側（名前の末尾）の意味です。",
    u"Adds the footer %1 at the end of the name (before the extension). RF: means on the "
    u"right (end of the name)."};
const BilingualText kAddLeft{
    u"名前の先頭にフッター %1 を付けます。LF: は左側（名前の先頭）の意味です。",
    u"Adds the footer %1 at the start of the name. LF: means on the left (start of the name)."};
const BilingualText kBackup{
    u"元のファイル・フォルダーは残し、フッター付きのコピー（バックアップ）を作ります。",
    u"The original stays; a copy with the footer is made (a backup)."};
const BilingualText kCommand{u"コマンドライン: tessaly --zone %1 ファイル…",
                             u"Command line: tessaly --zone %1 FILE..."};

QString headerText(const TDropSettings& s, int zone) {
  const QString item = s.zoneHeaderItem(zone);
  if (isPlaceholder(item))
    return kRemoveHeader.in(s.LangNum);
  QString text = kAddHeader.in(s.LangNum).arg(item);
  if (s.Copy_Flg)
    text += u' ' + kHeaderCopy.in(s.LangNum);
  return text;
}

QString deletionText(const TDropSettings& s) {
  const bool known = s.FTCmbBx1 >= 0 && s.FTCmbBx1 <= 11;
  const QString count = known ? QString::number(s.FTCmbBx1 + 1) : QStringLiteral("N");
  return (s.LeftF_Flg ? kDeleteLeft : kDeleteRight).in(s.LangNum).arg(count);
}

QString footerText(const TDropSettings& s) {
  QString text = (s.FtMode ? kAddRight : kAddLeft).in(s.LangNum).arg(s.FTCmbBx2);
  if (s.FCopy_Flg)
    text += u' ' + kBackup.in(s.LangNum);
  return text;
}

QString whatItDoes(const TDropSettings& s, int zone) {
  if (zone <= 6)
    return headerText(s, zone);
  if (zone == 7)
    return deletionText(s);
  if (zone == 8)
    return kProperties.in(s.LangNum);
  return footerText(s);
}

} // namespace

QString zoneTooltip(const TDropSettings& settings, int zone) {
  return whatItDoes(settings, zone) + u'\n' + kCommand.in(settings.LangNum).arg(zone);
}
