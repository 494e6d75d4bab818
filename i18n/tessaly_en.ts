<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>CleanDialog</name>
    <message>
        <source>非表示の内容（テキスト・行・列・シート・スライド・図形）</source>
        <translation>Hidden content (text, rows, columns, sheets, slides, shapes)</translation>
    </message>
    <message>
        <source>スピーカーノート</source>
        <translation>Speaker notes</translation>
    </message>
    <message>
        <source>添付ファイルと埋め込みオブジェクト</source>
        <translation>Attachments and embedded objects</translation>
    </message>
    <message>
        <source>マクロ</source>
        <translation>Macros</translation>
    </message>
    <message>
        <source>外部リンク</source>
        <translation>External links</translation>
    </message>
    <message>
        <source>クリーンコピーを作成</source>
        <translation>Make clean copy</translation>
    </message>
    <message>
        <source>対象: %1</source>
        <translation>Files: %1</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>常に削除するもの</source>
        <translation>Always removed</translation>
    </message>
    <message>
        <source>指定したときだけ削除するもの（内容が変わります）</source>
        <translation>Removed only when asked (changes the content)</translation>
    </message>
    <message>
        <source>このファイルにはありません</source>
        <translation>Not in the file</translation>
    </message>
    <message>
        <source>電子署名のあるPDFです。コピーでは署名が無効になります。</source>
        <translation>The PDF is digitally signed: a copy breaks its signature.</translation>
    </message>
    <message>
        <source>署名が無効になることを承知で作成する</source>
        <translation>Make the copy although the signature breaks</translation>
    </message>
    <message>
        <source>作成しています</source>
        <translation>Making the copies</translation>
    </message>
    <message>
        <source>作成</source>
        <translation>Make copy</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>CleanResultText</name>
    <message>
        <source>コピーは作成されませんでした: %1</source>
        <translation>No copy was made: %1</translation>
    </message>
    <message>
        <source>コピー: %1</source>
        <translation>Copy: %1</translation>
    </message>
    <message>
        <source>削除したものはありません</source>
        <translation>Nothing to remove</translation>
    </message>
    <message>
        <source>削除したもの: %1</source>
        <translation>Removed: %1</translation>
    </message>
    <message>
        <source>残したもの: %1</source>
        <translation>Kept: %1</translation>
    </message>
    <message>
        <source>他には何も残っていません。</source>
        <translation>Nothing else remains.</translation>
    </message>
    <message>
        <source>確認できませんでした: %1</source>
        <translation>Not proven clean: %1</translation>
    </message>
</context>
<context>
    <name>DrpActions</name>
    <message>
        <source>Dropパネル 表示 (&amp;D)</source>
        <translation>Show Drop Panel (&amp;D)</translation>
    </message>
    <message>
        <source>設定画面表示 (&amp;S)</source>
        <translation>Show Settings (&amp;S)</translation>
    </message>
    <message>
        <source>常に手前に表示(&amp;T)</source>
        <translation>Always on Top(&amp;T)</translation>
    </message>
    <message>
        <source>Dropパネル 移動/サイズ変更 (&amp;W)</source>
        <translation>Move/Resize Drop Panel (&amp;W)</translation>
    </message>
    <message>
        <source>透過表示モード(&amp;P)</source>
        <translation>Transparent Mode(&amp;P)</translation>
    </message>
    <message>
        <source>プログラム終了(&amp;X)</source>
        <translation>Exit Program(&amp;X)</translation>
    </message>
    <message>
        <source>設定画面 表示 (&amp;S)</source>
        <translation>Show Settings (&amp;S)</translation>
    </message>
    <message>
        <source>終了 (&amp;X)</source>
        <translation>Exit (&amp;X)</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>File(&amp;F)</translation>
    </message>
    <message>
        <source>Dropパネル 表示(&amp;D)</source>
        <translation>Show Drop Panel(&amp;D)</translation>
    </message>
    <message>
        <source>Dropパネル 常に手前に表示(&amp;T)</source>
        <translation>Drop Panel Always on Top(&amp;T)</translation>
    </message>
    <message>
        <source>Dropパネル 透過表示モード(&amp;P)</source>
        <translation>Drop Panel Transparent Mode(&amp;P)</translation>
    </message>
    <message>
        <source>パネル表示</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Drop パネル表示をON/OFFします</source>
        <translation>Turns the drop panel on or off</translation>
    </message>
    <message>
        <source>設定画面</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>設定画面の表示をOFFします</source>
        <translation>Hides the settings window</translation>
    </message>
    <message>
        <source>  終了 </source>
        <translation>  Exit </translation>
    </message>
    <message>
        <source>アプリケーションを終了します</source>
        <translation>Exits the application</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo last drop</translation>
    </message>
    <message>
        <source>履歴(&amp;H)...</source>
        <translation>&amp;History...</translation>
    </message>
    <message>
        <source>目次</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>キーワード</source>
        <translation>Keywords</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>システム設定を使用する</source>
        <translation>Use System Setting</translation>
    </message>
    <message>
        <source>ライト</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>ダーク</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>オーロラ</source>
        <translation>Aurora</translation>
    </message>
    <message>
        <source>クラシック</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>言語設定(&amp;Z)</source>
        <translation>Language(&amp;Z)</translation>
    </message>
    <message>
        <source>表示テーマ設定(&amp;Y)</source>
        <translation>Display Theme(&amp;Y)</translation>
    </message>
    <message>
        <source>システム設定を使用する(&amp;Z)</source>
        <translation>Use System Setting(&amp;Z)</translation>
    </message>
    <message>
        <source>ライト(&amp;Y)</source>
        <translation>Light(&amp;Y)</translation>
    </message>
    <message>
        <source>ダーク(&amp;X)</source>
        <translation>Dark(&amp;X)</translation>
    </message>
    <message>
        <source>オーロラ(&amp;W)</source>
        <translation>Aurora(&amp;W)</translation>
    </message>
    <message>
        <source>クラシック(&amp;V)</source>
        <translation>Classic(&amp;V)</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>Help(&amp;H)</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>Contents(&amp;C)</translation>
    </message>
    <message>
        <source>キーワード(&amp;K)</source>
        <translation>Keywords(&amp;K)</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>About(&amp;A)</translation>
    </message>
</context>
<context>
    <name>FindingsView</name>
    <message>
        <source>その他に含まれる情報</source>
        <translation>Also in the file</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>What</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>場所</source>
        <translation>Where</translation>
    </message>
</context>
<context>
    <name>FooterTab</name>
    <message>
        <source>【Footer削除】</source>
        <translation>【Footer Delete】</translation>
    </message>
    <message>
        <source>削除文字</source>
        <translation>Characters to delete</translation>
    </message>
    <message>
        <source>半角数字</source>
        <translation>Digits</translation>
    </message>
    <message>
        <source>半角数字、記号</source>
        <translation>Digits, symbols</translation>
    </message>
    <message>
        <source>半角数字、記号、アルファベット</source>
        <translation>Digits, symbols, letters</translation>
    </message>
    <message>
        <source>任意の削除文字(12文字以内)</source>
        <translation>Custom string (up to 12 chars)</translation>
    </message>
    <message>
        <source>新規入力のときは[Enter]キーで確定してください</source>
        <translation>Press [Enter] to confirm a new entry</translation>
    </message>
    <message>
        <source>【Footer付加】</source>
        <translation>【Footer Add】</translation>
    </message>
    <message>
        <source>同一形式の
日付フッターの更新を認める</source>
        <translation>Update date footers
of the same format</translation>
    </message>
    <message>
        <source>同一形式の日付フッターの更新を認めます</source>
        <translation>Allows updating a date footer of the same format</translation>
    </message>
    <message>
        <source>【動作条件】</source>
        <translation>【Options】</translation>
    </message>
    <message>
        <source>処理前ファイルを残す(バックアップ処理)</source>
        <translation>Keep the original file (backup)</translation>
    </message>
    <message>
        <source>処理前のファイルを残します</source>
        <translation>Keeps the original file</translation>
    </message>
    <message>
        <source>処理後、同名ファイルがあったとき&#x3000;上書きする</source>
        <translation>Overwrite a file of the same name</translation>
    </message>
    <message>
        <source>処理後、同名ファイルがあったとき&#x3000;上書きします</source>
        <translation>Overwrites a file of the same name after processing</translation>
    </message>
    <message>
        <source>ファイル名の左側が Footer文字列</source>
        <translation>Footer at the left of the file name</translation>
    </message>
    <message>
        <source>ファイル名の左側が Footer文字列になります</source>
        <translation>The footer goes to the left end of the file name</translation>
    </message>
    <message>
        <source>【コピー制限数】</source>
        <translation>【Copy Limit】</translation>
    </message>
    <message>
        <source>フォルダー内のファイル数制限</source>
        <translation>Limit on the number of files in a folder</translation>
    </message>
    <message>
        <source>※必要以上に大きくしない</source>
        <translation>※No larger than needed</translation>
    </message>
    <message>
        <source>10 ×</source>
        <translation>10 ×</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>files</translation>
    </message>
    <message>
        <source>ゾーン7 (Footer削除) を表示</source>
        <translation>Show zone 7 (footer deletion)</translation>
    </message>
    <message>
        <source>削除する文字数</source>
        <translation>Number of characters to delete</translation>
    </message>
    <message>
        <source>任意の削除文字を使う</source>
        <translation>Use own characters to delete</translation>
    </message>
    <message>
        <source>ゾーン9 (Footer付加) を表示</source>
        <translation>Show zone 9 (footer addition)</translation>
    </message>
    <message>
        <source>付加するFooter</source>
        <translation>Footer to add</translation>
    </message>
    <message>
        <source>コピー制限数 (10 × ファイル)</source>
        <translation>Copy limit (10 × files)</translation>
    </message>
</context>
<context>
    <name>HeaderListEditor</name>
    <message>
        <source>【Headerリスト】</source>
        <translation>【Header List】</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>追加するHeader</source>
        <translation>Header to add</translation>
    </message>
    <message>
        <source>Headerリスト</source>
        <translation>Header list</translation>
    </message>
    <message>
        <source>選択したHeaderを一つ上へ移動します</source>
        <translation>Moves the selected header up one place</translation>
    </message>
    <message>
        <source>選択したHeaderを一つ下へ移動します</source>
        <translation>Moves the selected header down one place</translation>
    </message>
</context>
<context>
    <name>HeaderTab</name>
    <message>
        <source>【Header選択】</source>
        <translation>【Header Select】</translation>
    </message>
    <message>
        <source>【動作条件】</source>
        <translation>【Options】</translation>
    </message>
    <message>
        <source>区切り文字：</source>
        <translation>Separator:</translation>
    </message>
    <message>
        <source>アンダーバー</source>
        <translation>Underscore</translation>
    </message>
    <message>
        <source>ハイフン</source>
        <translation>Hyphen</translation>
    </message>
    <message>
        <source>スペース</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>無し</source>
        <translation>None</translation>
    </message>
    <message>
        <source>起動時にタスクトレイに格納</source>
        <translation>Start in the tray</translation>
    </message>
    <message>
        <source>起動時にDropパネル表示</source>
        <translation>Show drop panel at start</translation>
    </message>
    <message>
        <source>処理前ファイルを残す</source>
        <translation>Keep the original file</translation>
    </message>
    <message>
        <source>処理後、同名ファイルが
あったとき上書きする</source>
        <translation>Overwrite a file
of the same name</translation>
    </message>
    <message>
        <source>処理後、同名ファイルがあったとき上書きします</source>
        <translation>Overwrites a file of the same name after processing</translation>
    </message>
    <message>
        <source>ゾーン%1 を表示</source>
        <translation>Show zone %1</translation>
    </message>
    <message>
        <source>ゾーン%1 のHeader</source>
        <translation>Header of zone %1</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>ドロップの履歴</source>
        <translation>Drop History</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>ゾーン</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>操作元</source>
        <translation>From</translation>
    </message>
    <message>
        <source>件数</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>選択したドロップを元に戻す(&amp;U)</source>
        <translation>&amp;Undo Selected Drop</translation>
    </message>
    <message>
        <source>最新の情報に更新(&amp;R)</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>PropertyTab</name>
    <message>
        <source>【File Property Check】</source>
        <translation>【File Property Check】</translation>
    </message>
    <message>
        <source>プロパティをチェックする&#x3000;(Dropフレームを表示）</source>
        <translation>Check properties (zone on the drop panel)</translation>
    </message>
    <message>
        <source>Header を削除するときにチェックする</source>
        <translation>Check when removing a header</translation>
    </message>
    <message>
        <source>Footer を削除するときにチェックする</source>
        <translation>Check when deleting a footer</translation>
    </message>
    <message>
        <source>Excelチェックファイルを表示する</source>
        <translation>Leave checked Excel files open</translation>
    </message>
    <message>
        <source>その他に含まれる情報も表示する</source>
        <translation>Also list what else is in the file</translation>
    </message>
    <message>
        <source>色の変更</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>初期設定</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>[Header]&#x3000;&#x3000;[Footer]&#x3000;&#x3000;[Property]&#x3000;&#x3000;[Backup]</source>
        <translation>[Header]    [Footer]    [Property]    [Backup]</translation>
    </message>
    <message>
        <source>【DropパネルColor】</source>
        <translation>【Drop Panel Color】</translation>
    </message>
    <message>
        <source>【Dropパネル透過度】</source>
        <translation>【Drop Panel Transparency】</translation>
    </message>
    <message>
        <source>小 ← [透過量] → 大</source>
        <translation>Less ← [Transparency] → More</translation>
    </message>
    <message>
        <source>【DropパネルFONT】</source>
        <translation>【Drop Panel Font】</translation>
    </message>
    <message>
        <source>フォント選択</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>文字色</source>
        <translation>Font color</translation>
    </message>
    <message>
        <source>【Dropパネル表示】</source>
        <translation>【Drop Panel Display】</translation>
    </message>
    <message>
        <source>原点位置を(100,100)で表示する</source>
        <translation>Show at the origin (100,100)</translation>
    </message>
    <message>
        <source>パネル表示</source>
        <translation>Show Panel</translation>
    </message>
    <message>
        <source>Dropパネル 位置を固定する</source>
        <translation>Fix the drop panel position</translation>
    </message>
    <message>
        <source>Dropパネル サイズを固定する</source>
        <translation>Fix the drop panel size</translation>
    </message>
    <message>
        <source>Dropパネルの色</source>
        <translation>Drop panel colours</translation>
    </message>
    <message>
        <source>矢印キーで色を選び、スペースキーで変更します</source>
        <translation>Choose a colour with the arrow keys, change it with Space</translation>
    </message>
    <message>
        <source>Dropパネル透過度</source>
        <translation>Drop panel transparency</translation>
    </message>
    <message>
        <source>フォント名</source>
        <translation>Font name</translation>
    </message>
    <message>
        <source>フォントサイズ</source>
        <translation>Font size</translation>
    </message>
</context>
<context>
    <name>TFrmDrpMain</name>
    <message>
        <source>ファイル名／ヘッダー・フッター処理</source>
        <translation>File Name / Header and Footer Processing</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Footer</translation>
    </message>
    <message>
        <source>Property 他</source>
        <translation>Property etc.</translation>
    </message>
</context>
<context>
    <name>TFPrptyFrm</name>
    <message>
        <source>クリーンコピーを作成...</source>
        <translation>Make clean copy...</translation>
    </message>
    <message>
        <source>File プロパティ</source>
        <translation>File Properties</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>プロパティ・チェックファイル数：</source>
        <translation>Files checked：</translation>
    </message>
    <message>
        <source>オフィスを起動しています。数秒お待ちください…</source>
        <translation>Starting the office; this takes a few seconds…</translation>
    </message>
    <message>
        <source>【ファイルを配布する際は、プロパティの内容を確認します】</source>
        <translation>【Check the properties before you hand a file out】</translation>
    </message>
    <message>
        <source>1.作成アプリケーションを利用して、</source>
        <translation>1.In the application that made the file,</translation>
    </message>
    <message>
        <source> ・保存ファイルプロパティを適切な内容に編集する</source>
        <translation> ・edit the saved file properties to suitable contents</translation>
    </message>
    <message>
        <source>  (Word/Excel: 保存時にファイルプロパティから個人情報を削除するオプションがあります）　</source>
        <translation>  (Word/Excel: an option removes personal information from the file properties when saving)</translation>
    </message>
    <message>
        <source>2.エクスプローラーを利用して、</source>
        <translation>2.In the file manager,</translation>
    </message>
    <message>
        <source> ・ファイルのプロパティを実行し、編集/削除する</source>
        <translation> ・open the file&apos;s properties and edit or delete them</translation>
    </message>
    <message>
        <source>プロパティの内容</source>
        <translation>Property report</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>製品バージョン</source>
        <translation>Product Version</translation>
    </message>
    <message>
        <source>クリックするとメール送信できます</source>
        <translation>Click to send a mail</translation>
    </message>
    <message>
        <source>ダブルクリックするとホームページを表示します</source>
        <translation>Double-click to open the web page</translation>
    </message>
</context>
<context>
    <name>DropZone</name>
    <message>
        <source>Headerを付けます。（なし）ではHeaderを削除します</source>
        <translation>Adds the header; (None) removes headers</translation>
    </message>
    <message>
        <source>Footerを削除します</source>
        <translation>Removes the footer</translation>
    </message>
    <message>
        <source>プロパティを確認します</source>
        <translation>Checks the properties</translation>
    </message>
    <message>
        <source>Footerを付加します</source>
        <translation>Adds the footer</translation>
    </message>
    <message>
        <source>ゾーン%1: %2</source>
        <translation>Zone %1: %2</translation>
    </message>
    <message>
        <source>Enterキーでファイルを選んでドロップします</source>
        <translation>Press Enter to choose files to drop</translation>
    </message>
</context>
<context>
    <name>ZoneChooser</name>
    <message>
        <source>ファイルを選ぶ(&amp;F)...</source>
        <translation>Choose &amp;Files...</translation>
    </message>
    <message>
        <source>フォルダーを選ぶ(&amp;O)...</source>
        <translation>Choose a F&amp;older...</translation>
    </message>
</context>
</TS>
