#!/usr/bin/env bash
# Writes legacy/review.doc: a Word 97 document made by LibreOffice from a
# flat ODF text with a comment, a tracked change, user-defined properties,
# an editing time and a last-printed date; and legacy/notes.xls, an Excel 97
# workbook with cell comments by two people; legacy/deck.ppt, a PowerPoint 97
# presentation with speaker notes and a hidden slide; so the legacy Office
# inspection is checked against files it did not write itself.
# Needs libreoffice-writer-nogui; neither the build nor the tests do.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/review.fodt" <<'FODT'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:xlink="http://www.w3.org/1999/xlink" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:meta>
  <dc:title>Budget review</dc:title>
  <meta:initial-creator>Hanako Sato</meta:initial-creator>
  <dc:creator>Jiro Suzuki</dc:creator>
  <meta:printed-by>Jiro Suzuki</meta:printed-by>
  <meta:print-date>2024-04-01T08:30:00</meta:print-date>
  <meta:creation-date>2024-03-05T09:00:00</meta:creation-date>
  <dc:date>2024-03-06T10:20:30</dc:date>
  <meta:editing-cycles>12</meta:editing-cycles>
  <meta:editing-duration>PT2H15M0S</meta:editing-duration>
  <meta:hyperlink-behaviour xlink:href="\\fileserver\finance\"/>
  <meta:user-defined meta:name="Client">Example Trading</meta:user-defined>
  <meta:user-defined meta:name="Manager">Keiko Ito</meta:user-defined>
  <meta:user-defined meta:name="Company">Orvanti Ltd</meta:user-defined>
 </office:meta>
 <office:body><office:text>
  <text:tracked-changes>
   <text:changed-region text:id="ct1">
    <text:deletion><office:change-info><dc:creator>Keiko Ito</dc:creator><dc:date>2024-03-06T10:00:00</dc:date></office:change-info><text:p>Cut the travel budget.</text:p></text:deletion>
   </text:changed-region>
  </text:tracked-changes>
  <text:p>Budget <office:annotation><dc:creator>Taro Yamada</dc:creator><dc:date>2024-03-06T11:00:00</dc:date><text:p>Check with finance first</text:p></office:annotation>for the year.<text:change text:change-id="ct1"/></text:p>
 </office:text></office:body>
</office:document>
FODT

cat > "$work/notes.fods" <<'FODS'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:body><office:spreadsheet><table:table table:name="Budget">
  <table:table-row>
   <table:table-cell><office:annotation><dc:creator>Taro Yamada</dc:creator><text:p>Too high</text:p></office:annotation><text:p>100</text:p></table:table-cell>
   <table:table-cell><office:annotation><dc:creator>Keiko Ito</dc:creator><text:p>Ask finance</text:p></office:annotation><text:p>200</text:p></table:table-cell>
   <table:table-cell><office:annotation><dc:creator>Taro Yamada</dc:creator><text:p>Same here</text:p></office:annotation><text:p>300</text:p></table:table-cell>
  </table:table-row>
 </table:table></office:spreadsheet></office:body>
</office:document>
FODS

cat > "$work/deck.fodp" <<'FODP'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.presentation">
 <office:meta><dc:creator>Jiro Suzuki</dc:creator></office:meta>
 <office:automatic-styles>
  <style:style style:name="hid" style:family="drawing-page"><style:drawing-page-properties presentation:visibility="hidden"/></style:style>
 </office:automatic-styles>
 <office:body><office:presentation>
  <draw:page draw:name="Plan">
   <draw:frame svg:x="2cm" svg:y="2cm" svg:width="20cm" svg:height="3cm"><draw:text-box><text:p>Plan for the year</text:p></draw:text-box></draw:frame>
   <presentation:notes><draw:frame presentation:class="notes" svg:x="2cm" svg:y="12cm" svg:width="17cm" svg:height="10cm"><draw:text-box><text:p>Say the price is negotiable</text:p></draw:text-box></draw:frame></presentation:notes>
  </draw:page>
  <draw:page draw:name="Salaries" draw:style-name="hid">
   <draw:frame svg:x="2cm" svg:y="2cm" svg:width="20cm" svg:height="3cm"><draw:text-box><text:p>Salaries by person</text:p></draw:text-box></draw:frame>
   <presentation:notes><draw:frame presentation:class="notes" svg:x="2cm" svg:y="12cm" svg:width="17cm" svg:height="10cm"><draw:text-box><text:p>Do not show this slide</text:p></draw:text-box></draw:frame></presentation:notes>
  </draw:page>
 </office:presentation></office:body>
</office:document>
FODP

# A private profile, never the user's own office session.
convert() { # <format> <file>
  soffice --headless --norestore --nolockcheck \
    "-env:UserInstallation=file://$work/profile" \
    --convert-to "$1" --outdir "$work" "$2" >/dev/null
}
convert doc "$work/review.fodt"
convert xls "$work/notes.fods"
convert ppt "$work/deck.fodp"
mkdir -p "$here/legacy"
cp "$work/review.doc" "$work/notes.xls" "$work/deck.ppt" "$here/legacy/"
