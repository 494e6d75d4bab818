<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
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
</context>
</TS>
