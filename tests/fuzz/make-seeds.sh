#!/usr/bin/env bash
# Rewrites the seed corpus of the fuzz targets under tests/fuzz/corpus from
# the test-side writers of the formats, plus the office-written samples.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${TESSALY_BUILD_DIR:-$root/build}"
cmake --build "$build" --target write_reader_samples write_office_samples
"$build/tests/inspect/write_reader_samples" "$root/tests/fuzz/corpus"
cp "$root/tests/data/ole/office-summary.doc" "$root"/tests/data/office/{sample.doc,sample.xls,properties.xls} \
  "$root/tests/fuzz/corpus/compound_file/"
"$build/tests/inspect/write_office_samples" "$root/tests/fuzz/corpus" "$root/tests/data/office"
cp "$root"/tests/data/office/sample.* "$root/tests/fuzz/corpus/office_package/"
mkdir -p "$root"/tests/fuzz/corpus/{ooxml_findings,opendocument_findings}
cp "$root"/tests/data/inspect/*.{docx,xlsx,pptx} "$root/tests/fuzz/corpus/ooxml_findings/"
mkdir -p "$root/tests/fuzz/corpus/ooxml_clean"
cp "$root"/tests/data/inspect/*.{docx,xlsx,pptx} "$root/tests/fuzz/corpus/ooxml_clean/"
cp "$root"/tests/data/inspect/*.{odt,ods,odp} "$root/tests/fuzz/corpus/opendocument_findings/"
cp "$root"/tests/data/pdf/*.pdf "$root/tests/fuzz/corpus/pdf_findings/"
cp "$root"/tests/data/picture/* "$root/tests/fuzz/corpus/picture_findings/"
cp "$root"/tests/fuzz/corpus/shell_link/* "$root/tests/fuzz/corpus/shortcut_findings/"
cp "$root"/tests/data/legacy/{review.doc,notes.xls} "$root"/tests/data/office/{sample.doc,sample.xls} \
  "$root/tests/data/ole/office-summary.doc" "$root/tests/fuzz/corpus/legacy_office_findings/"
mkdir -p "$root/tests/fuzz/corpus/picture_clean"
cp "$root"/tests/data/clean/*.{jpg,png} "$root"/tests/data/picture/*.{jpg,png} \
  "$root/tests/fuzz/corpus/picture_clean/"
mkdir -p "$root/tests/fuzz/corpus/pdf_clean"
cp "$root"/tests/data/clean/*.pdf "$root"/tests/data/pdf/*.pdf "$root/tests/fuzz/corpus/pdf_clean/"
mkdir -p "$root/tests/fuzz/corpus/odf_clean"
cp "$root"/tests/data/clean/*.{odt,ods,odp} "$root"/tests/data/inspect/*.{odt,ods,odp} \
  "$root/tests/fuzz/corpus/odf_clean/"
