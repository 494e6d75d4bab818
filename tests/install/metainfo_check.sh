#!/usr/bin/env bash
# The software centre's entry: valid AppStream, its id the desktop entry's,
# its newest release the project's version, and the screenshots it names
# present in the repository as pictures of both languages.
# Usage: metainfo_check.sh SOURCE_DIR PROJECT_VERSION
set -uo pipefail
source="$1" version="$2"
fail() { echo "FAIL: $*"; exit 1; }
metainfo="$source/packaging/org.example.tessaly.metainfo.xml"
[ -f "$metainfo" ] || fail "no metainfo file"
appstreamcli validate --no-net "$metainfo" || fail "the metainfo does not validate"

value() { # XPATH-like sed expression's first match
  sed -n "$1" "$metainfo" | head -1
}
id="$(value 's|.*<id>\(.*\)</id>.*|\1|p')"
[ "$id" = org.example.tessaly ] || fail "unexpected id $id"
desktop="$(value 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p')"
[ "$desktop" = "$id.desktop" ] || fail "the launchable $desktop is not named after the id $id"
[ -f "$source/packaging/$desktop" ] || fail "no desktop entry $desktop in packaging/"
release="$(value 's|.*<release version="\([^"]*\)".*|\1|p')"
[ "$release" = "$version" ] || fail "the newest release is $release, the project is $version"

images="$(sed -n 's|.*<image[^>]*>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")"
grep -q 'xml:lang="ja"' <(grep '<image' "$metainfo") || fail "no Japanese screenshot"
[ "$(echo "$images" | wc -l)" -ge 2 ] || fail "screenshots of both languages are needed: $images"
for image in $images; do
  file="$source/packaging/screenshots/$image"
  [ -f "$file" ] || fail "screenshot $image is not in packaging/screenshots"
  size="$(identify -format '%wx%h' "$file")" || fail "$image is no picture"
  [ "${size%x*}" -ge 600 ] || fail "$image is only $size"
done
echo PASS
