#!/usr/bin/env bash
# What each tool reports for each fixture, side by side: the findings of
# tessaly-cli --inspect --json, the tags of exiftool -j (less the file
# system's own: name, size, times, permissions, type) and the entries of
# mat2 --show. The units differ (a finding may group several tags, a tag
# may be the visible title), so the table shows where each one sees
# something the others do not, not a score.
#
#   bench/metadata_compare.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cli="$build/app/tessaly-cli"
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 1; }
for peer in mat2 exiftool python3; do
  command -v "$peer" >/dev/null || { echo "$peer is missing (scripts/deps installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/files"
for f in "$root"/tests/data/inspect/* "$root"/tests/data/pdf/{plain,features,revised}.pdf \
  "$root"/tests/data/picture/*.{jpg,png,tif} "$root"/tests/data/legacy/* \
  "$root"/tests/data/office/sample.*; do
  cp "$f" "$work/files/"
done
files=("$work"/files/*)

"$cli" --config "$work/config" --inspect --json -- "${files[@]}" >"$work/tessaly.json" 2>/dev/null || true
exiftool -j -- "${files[@]}" >"$work/exiftool.json" 2>/dev/null || true
for f in "${files[@]}"; do
  echo "@@ $(basename "$f")"
  mat2 --show -- "$f" 2>&1 || true
done >"$work/mat2.txt"

python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
system_tags = {"SourceFile", "ExifToolVersion", "FileName", "Directory", "FileSize",
               "FileModifyDate", "FileAccessDate", "FileInodeChangeDate", "FilePermissions",
               "FileType", "FileTypeExtension", "MIMEType", "Error", "Warning"}
def load(name):
    try:
        with open(os.path.join(work, name)) as f:
            return json.load(f)
    except (OSError, ValueError):
        return []
ours = {}
for entry in load("tessaly.json"):
    findings = [f for f in entry.get("findings", []) if f.get("category") != "unreadable"]
    ours[os.path.basename(entry["path"])] = len(findings)
exif = {os.path.basename(e["SourceFile"]): len(set(e) - system_tags) for e in load("exiftool.json")}
mat2 = {}
name = None
with open(os.path.join(work, "mat2.txt")) as f:
    for line in f:
        if line.startswith("@@ "):
            name = line[3:].strip()
            mat2[name] = 0
        elif name and line.startswith("  ") and ":" in line:
            # A zip entry's own attributes, which every package part has.
            if line.split(":", 1)[0].strip() not in ("create_system", "date_time"):
                mat2[name] += 1
names = sorted(set(ours) | set(exif) | set(mat2))
print(f"{'file':<24} {'tessaly':>8} {'exiftool':>9} {'mat2':>6}")
def cell(table, key):
    return str(table[key]) if key in table else "-"
for n in names:
    print(f"{n:<24} {cell(ours, n):>8} {cell(exif, n):>9} {cell(mat2, n):>6}")
print("tessaly: findings (unreadable ones left out); exiftool: tags less the file system's;")
print("mat2: entries of --show less each zip entry's system and time; '-' where the tool gave")
print("nothing for the file")
PY
