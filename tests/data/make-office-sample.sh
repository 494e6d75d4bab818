#!/usr/bin/env bash
# Writes ole/office-summary.doc: a Word 97 document made by LibreOffice from a
# flat ODF text whose document properties are set below, so the property-set
# reader is checked against a file it did not write itself. Needs
# libreoffice-writer-nogui; neither the build nor the tests do.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/office-summary.fodt" <<'FODT'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:meta>
  <dc:title>「秘」企画書</dc:title>
  <dc:subject>Subject S</dc:subject>
  <meta:keyword>kw1</meta:keyword>
  <dc:description>Comment C</dc:description>
  <meta:initial-creator>Author A</meta:initial-creator>
  <dc:creator>Saver B</dc:creator>
  <meta:creation-date>2024-03-05T00:05:00</meta:creation-date>
  <dc:date>2024-03-06T10:20:30</dc:date>
  <meta:editing-cycles>7</meta:editing-cycles>
 </office:meta>
 <office:body><office:text><text:p>Sample</text:p></office:text></office:body>
</office:document>
FODT

# A private profile, never the user's own office session.
soffice --headless --norestore --nolockcheck \
  "-env:UserInstallation=file://$work/profile" \
  --convert-to doc --outdir "$work" "$work/office-summary.fodt" >/dev/null
mkdir -p "$here/ole"
cp "$work/office-summary.doc" "$here/ole/office-summary.doc"
