#!/usr/bin/env bash
# Writes legacy/hidden.xls: an Excel 97 workbook made by LibreOffice from a
# flat ODF spreadsheet with a hidden sheet, a hidden row and a hidden column
# beside visible cells, and legacy/hidden.doc, a Word 97 document with hidden
# text between visible words, so that the clean copy's removal of hidden content is
# checked on a file the office wrote itself.
# Needs libreoffice-calc-nogui; neither the build nor the tests do.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/hidden.fods" <<'FODS'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles>
  <style:style style:name="shown" style:family="table"><style:table-properties table:display="true"/></style:style>
  <style:style style:name="unshown" style:family="table"><style:table-properties table:display="false"/></style:style>
 </office:automatic-styles>
 <office:body><office:spreadsheet>
  <table:table table:name="Plan" table:style-name="shown">
   <table:table-column/>
   <table:table-column table:visibility="collapse"/>
   <table:table-column/>
   <table:table-row>
    <table:table-cell office:value-type="string"><text:p>Visible A1</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Hidden column cell</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Visible C1</text:p></table:table-cell>
   </table:table-row>
   <table:table-row table:visibility="collapse">
    <table:table-cell office:value-type="string"><text:p>Hidden row cell</text:p></table:table-cell>
   </table:table-row>
   <table:table-row>
    <table:table-cell office:value-type="string"><text:p>Visible A3</text:p></table:table-cell>
   </table:table-row>
  </table:table>
  <table:table table:name="Salaries" table:style-name="unshown">
   <table:table-row>
    <table:table-cell office:value-type="string"><text:p>Secret salary list</text:p></table:table-cell>
   </table:table-row>
  </table:table>
 </office:spreadsheet></office:body>
</office:document>
FODS

cat > "$work/hidden.fodt" <<'FODT'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:automatic-styles>
  <style:style style:name="unshown" style:family="text"><style:text-properties text:display="none"/></style:style>
 </office:automatic-styles>
 <office:body><office:text>
  <text:p>Visible opening <text:span text:style-name="unshown">Secret hidden words</text:span>visible close.</text:p>
 </office:text></office:body>
</office:document>
FODT

# A private profile, never the user's own office session.
soffice --headless --norestore --nolockcheck "-env:UserInstallation=file://$work/profile" \
  --convert-to xls --outdir "$work" "$work/hidden.fods" >/dev/null
soffice --headless --norestore --nolockcheck "-env:UserInstallation=file://$work/profile" \
  --convert-to doc --outdir "$work" "$work/hidden.fodt" >/dev/null
mkdir -p "$here/legacy"
cp "$work/hidden.xls" "$work/hidden.doc" "$here/legacy/"
