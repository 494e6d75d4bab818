#!/usr/bin/env bash
# Writes clean/reviewed.odt, clean/salaries.ods and clean/talk.odp: what a
# clean copy has to take out of documents that LibreOffice itself wrote from
# flat OpenDocument: authors and custom properties, the printer and its
# setup, comments, tracked changes, a photo with its camera and position,
# hidden text, sheets and rows, speaker notes. Needs
# libreoffice-{writer,calc,impress}-nogui; neither the build nor the tests do.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

ns='xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0" xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0" xmlns:xlink="http://www.w3.org/1999/xlink" xmlns:officeooo="http://openoffice.org/2009/office"'

meta='<office:meta>
  <dc:title>Price list</dc:title>
  <meta:initial-creator>山田 太郎</meta:initial-creator>
  <dc:creator>Saver B</dc:creator>
  <meta:editing-cycles>7</meta:editing-cycles>
  <meta:keyword>merger</meta:keyword>
  <meta:user-defined meta:name="Project">Kestrel</meta:user-defined>
 </office:meta>'

photo="$(base64 -w0 "$here/picture/camera.jpg")"

# flat_odf <file> <mime type> <styles> <body>
flat_odf() {
  cat > "$work/$1" <<FODF
<?xml version="1.0" encoding="UTF-8"?>
<office:document $ns office:version="1.3" office:mimetype="$2">
 $meta
 <office:automatic-styles>$3</office:automatic-styles>
 <office:body>$4</office:body>
</office:document>
FODF
}

flat_odf reviewed.fodt application/vnd.oasis.opendocument.text \
  '<style:style style:name="T1" style:family="text"><style:text-properties text:display="none"/></style:style>' \
  '<office:text>
    <text:tracked-changes text:track-changes="true">
     <text:changed-region text:id="ct1"><text:insertion><office:change-info><dc:creator>Reviewer R</dc:creator><dc:date>2024-03-01T10:00:00</dc:date></office:change-info></text:insertion></text:changed-region>
     <text:changed-region text:id="ct2"><text:deletion><office:change-info><dc:creator>Reviewer R</dc:creator><dc:date>2024-03-01T10:01:00</dc:date></office:change-info><text:p>Old price 100</text:p></text:deletion></text:changed-region>
    </text:tracked-changes>
    <text:p>Visible <text:change-start text:change-id="ct1"/>added<text:change-end text:change-id="ct1"/><text:change text:change-id="ct2"/> text<office:annotation><dc:creator>Commenter C</dc:creator><dc:date>2024-03-02T09:00:00</dc:date><text:p>Check this</text:p></office:annotation></text:p>
    <text:p>Shown <text:span text:style-name="T1">salary 9000</text:span></text:p>
    <text:p><draw:frame draw:name="Photo" text:anchor-type="as-char" svg:width="1cm" svg:height="1cm"><draw:image><office:binary-data>'"$photo"'</office:binary-data></draw:image></draw:frame></text:p>
   </office:text>'

flat_odf salaries.fods application/vnd.oasis.opendocument.spreadsheet \
  '<style:style style:name="ta2" style:family="table"><style:table-properties table:display="false"/></style:style>' \
  '<office:spreadsheet>
    <table:table table:name="Public">
     <table:table-row><table:table-cell office:value-type="float" office:value="1"><office:annotation><dc:creator>Commenter C</dc:creator><text:p>Check this</text:p></office:annotation><text:p>1</text:p></table:table-cell></table:table-row>
     <table:table-row table:visibility="collapse"><table:table-cell office:value-type="float" office:value="7700"><text:p>7700</text:p></table:table-cell></table:table-row>
     <table:table-row><table:table-cell office:value-type="float" office:value="3"><text:p>3</text:p></table:table-cell></table:table-row>
    </table:table>
    <table:table table:name="Salaries" table:style-name="ta2"><table:table-row><table:table-cell office:value-type="float" office:value="9000"><text:p>9000</text:p></table:table-cell></table:table-row></table:table>
   </office:spreadsheet>'

flat_odf talk.fodp application/vnd.oasis.opendocument.presentation \
  '<style:style style:name="dp2" style:family="drawing-page"><style:drawing-page-properties presentation:visibility="hidden"/></style:style>' \
  '<office:presentation>
    <draw:page draw:name="p1"><draw:frame svg:x="1cm" svg:y="1cm" svg:width="5cm" svg:height="2cm"><draw:text-box><text:p>Slide one</text:p></draw:text-box></draw:frame><officeooo:annotation svg:x="1cm" svg:y="1cm" svg:width="1cm" svg:height="1cm"><dc:creator>Commenter C</dc:creator><dc:date>2024-03-02T09:00:00</dc:date><text:p>Check this</text:p></officeooo:annotation><presentation:notes><draw:frame presentation:class="notes" svg:x="1cm" svg:y="10cm" svg:width="15cm" svg:height="5cm"><draw:text-box><text:p>Say the price is negotiable</text:p></draw:text-box></draw:frame></presentation:notes></draw:page>
    <draw:page draw:name="p2" draw:style-name="dp2"><draw:frame svg:x="1cm" svg:y="1cm" svg:width="5cm" svg:height="2cm"><draw:text-box><text:p>Old slide</text:p></draw:text-box></draw:frame></draw:page>
   </office:presentation>'

# convert <source> <extension>, with a private profile, never the user's own
# office session.
convert() {
  soffice --headless --norestore --nolockcheck \
    "-env:UserInstallation=file://$work/profile" \
    --convert-to "$2" --outdir "$work/out" "$work/$1" >/dev/null
}

convert reviewed.fodt odt
convert salaries.fods ods
convert talk.fodp odp

# An office without that printer forgets it on saving: the printer a user's
# office would have kept, and a signature as it would have added it, go in
# afterwards, the package otherwise as the office wrote it.
sign_and_print() {
  /usr/bin/python3 - "$1" <<'PY'
import sys, zipfile
path = sys.argv[1]
with zipfile.ZipFile(path) as z:
    entries = [(i, z.read(i.filename)) for i in z.infolist()]
signature = (b'<?xml version="1.0" encoding="UTF-8"?><document-signatures '
             b'xmlns="urn:oasis:names:tc:opendocument:xmlns:digitalsignature:1.0"><Signature>'
             b'<X509SubjectName>CN=Taro Yamada,O=Example Trading</X509SubjectName>'
             b'</Signature></document-signatures>')
with zipfile.ZipFile(path, "w") as z:
    for info, data in entries:
        if info.filename == "settings.xml":
            data = data.replace(
                b'"PrinterName" config:type="string"/>',
                b'"PrinterName" config:type="string">Orvo Laser 5 Floor 3</config:config-item>')
            data = data.replace(
                b'"PrinterSetup" config:type="base64Binary"/>',
                b'"PrinterSetup" config:type="base64Binary">T3J2byBMYXNlciA1IEZsb29yIDM='
                b'</config:config-item>')
        z.writestr(info, data)
    z.writestr("META-INF/documentsignatures.xml", signature, zipfile.ZIP_DEFLATED)
PY
}
sign_and_print "$work/out/reviewed.odt"

mkdir -p "$here/clean"
cp "$work"/out/* "$here/clean/"
