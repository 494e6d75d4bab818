#!/usr/bin/env bash
# Writes office/sample.{docx,docm,doc,xlsx,xlsm,xls,pptx,pptm}: one document of
# every spreadsheet, text and presentation form, each made by LibreOffice from
# a flat ODF document whose properties are set below, so that the office
# document reader is checked against files it did not write itself. Needs
# libreoffice-{writer,calc,impress}-nogui; neither the build nor the tests do.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The properties every sample carries. The office keeps Company and Manager
# as user-defined properties and writes them where the formats have them.
meta='<office:meta>
  <dc:title>「秘」企画書</dc:title>
  <dc:subject>新製品の計画</dc:subject>
  <meta:keyword>kw1</meta:keyword>
  <dc:description>Comment C</dc:description>
  <meta:initial-creator>山田 太郎</meta:initial-creator>
  <dc:creator>Saver B</dc:creator>
  <meta:creation-date>2024-03-05T00:05:00</meta:creation-date>
  <dc:date>2024-03-06T10:20:30</dc:date>
  <meta:editing-cycles>7</meta:editing-cycles>
  <meta:user-defined meta:name="Company">株式会社サンプル</meta:user-defined>
  <meta:user-defined meta:name="Manager">Manager M</meta:user-defined>
 </office:meta>'

# flat_odf <file> <mime type> <body>
flat_odf() {
  cat > "$work/$1" <<FODF
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" office:version="1.2" office:mimetype="$2">
 $meta
 <office:body>$3</office:body>
</office:document>
FODF
}

flat_odf sample.fodt application/vnd.oasis.opendocument.text \
  '<office:text><text:p>Sample</text:p></office:text>'
flat_odf sample.fods application/vnd.oasis.opendocument.spreadsheet \
  '<office:spreadsheet><table:table table:name="S"><table:table-row><table:table-cell><text:p>1</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet>'
flat_odf sample.fodp application/vnd.oasis.opendocument.presentation \
  '<office:presentation><draw:page draw:name="p1"/></office:presentation>'

# convert <source> <extension[:filter]>, with a private profile, never the
# user's own office session.
convert() {
  soffice --headless --norestore --nolockcheck \
    "-env:UserInstallation=file://$work/profile" \
    --convert-to "$2" --outdir "$work/out" "$work/$1" >/dev/null
}

convert sample.fodt docx
convert sample.fodt 'docm:MS Word 2007 XML VBA'
convert sample.fodt doc
convert sample.fods xlsx
convert sample.fods 'xlsm:Calc MS Excel 2007 VBA XML'
convert sample.fods xls
convert sample.fodp pptx
convert sample.fodp 'pptm:Impress MS PowerPoint 2007 XML VBA'

mkdir -p "$here/office"
cp "$work"/out/sample.* "$here/office/"
