#!/usr/bin/env bash
# Writes office/properties.odt, office/properties.ods, office/properties.xls and
# office/properties.rtf:
# documents made by LibreOffice from flat ODF files whose document properties
# are set below, so the office bridge is checked against files it did not
# write itself. Needs libreoffice-writer-nogui and libreoffice-calc-nogui.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

meta() {
  cat <<'META'
 <office:meta>
  <dc:title>「秘」企画書</dc:title>
  <dc:subject>Subject S</dc:subject>
  <meta:keyword>a</meta:keyword>
  <meta:keyword>b</meta:keyword>
  <meta:keyword>c</meta:keyword>
  <dc:description>Comment C</dc:description>
  <meta:initial-creator>Author A</meta:initial-creator>
  <dc:creator>Saver B</dc:creator>
  <meta:creation-date>2024-03-05T09:05:07</meta:creation-date>
  <dc:date>2024-03-06T10:20:30</dc:date>
  <meta:editing-cycles>7</meta:editing-cycles>
 </office:meta>
META
}

namespaces='xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.2"'

{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo "<office:document $namespaces office:mimetype=\"application/vnd.oasis.opendocument.text\">"
  meta
  echo ' <office:body><office:text><text:p>Sample</text:p></office:text></office:body>'
  echo '</office:document>'
} > "$work/properties.fodt"

{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo "<office:document $namespaces office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
  meta
  echo ' <office:body><office:spreadsheet><table:table table:name="Sheet1"><table:table-row>'
  echo '  <table:table-cell office:value-type="string"><text:p>Sample</text:p></table:table-cell>'
  echo ' </table:table-row></table:table></office:spreadsheet></office:body>'
  echo '</office:document>'
} > "$work/properties.fods"

convert() { # format file
  # A private profile, never the user's own office session.
  soffice --headless --norestore --nolockcheck \
    "-env:UserInstallation=file://$work/profile" \
    --convert-to "$1" --outdir "$work" "$2" >/dev/null 2>&1
}
convert odt "$work/properties.fodt"
convert ods "$work/properties.fods"
convert xls "$work/properties.fods"
convert rtf "$work/properties.fodt"

mkdir -p "$here/office"
cp "$work/properties.odt" "$work/properties.ods" "$work/properties.xls" \
  "$work/properties.rtf" "$here/office/"
