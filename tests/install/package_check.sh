#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it from the outside: its
# control fields, its contents, and lintian (no error; warnings are shown).
# Usage: package_check.sh BUILD_DIR
set -uo pipefail
build="$1"
work="$(mktemp -d)"
installed=0
cleanup() {
  [ "$installed" = 1 ] && dpkg -r tessaly >"$work/remove.log" 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
step() { echo "--- $*"; }
source "$(dirname "$0")/first_start.sh"

step "cpack -G DEB"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb="$(ls "$work"/*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || fail "no package: $(cat "$work/cpack.log")"
echo "built $(basename "$deb")"

step "control fields"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tessaly ] || fail "package name $(field Package)"
[ "$(field Section)" = utils ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
depends="$(field Depends)"
echo "Depends: $depends"
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 shared-mime-info; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed"
done
[ "$(field Description | head -1)" != "" ] || fail "no description"

step "contents"
dpkg-deb --contents "$deb" | awk '{print $6}' >"$work/contents"
for path in ./usr/bin/tessaly ./usr/bin/tessaly-cli ./usr/share/applications/org.example.tessaly.desktop \
  ./usr/share/metainfo/org.example.tessaly.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/tessaly.svg ./usr/share/tessaly/Config/tessaly.ini \
  ./usr/share/tessaly/help/Velmora/index.html ./usr/share/tessaly/help/Velmora_ENU/index.html \
  ./usr/share/man/man1/tessaly.1.gz ./usr/share/doc/tessaly/copyright; do
  grep -qxF "$path" "$work/contents" || fail "$path is not in the package"
done
dpkg-deb --contents "$deb" | awk '$2 != "root/root" {print; bad=1} END {exit bad}' ||
  fail "files not owned by root"

step "lintian"
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
rc=$?
cat "$work/lintian.log"
if grep -q '^E:' "$work/lintian.log"; then
  fail "lintian reports errors"
fi
# 1 is its answer to errors, anything else means it could not check.
[ "$rc" -eq 0 ] || fail "lintian ended with status $rc"

step "the installed package's first start, as a new user"
# The package is installed for the check and removed after it: a copy
# installed before is not ours to replace.
dpkg -s tessaly >/dev/null 2>&1 && fail "tessaly is already installed on this machine"
installed=1
dpkg -i "$deb" >"$work/install.log" 2>&1 || fail "the package did not install: $(cat "$work/install.log")"
[ ! -e /usr/bin/tessaly.ini ] || fail "an ini file lies beside the installed program"
first_start /usr/bin/tessaly /usr/share/tessaly/Config /usr/share/tessaly
[ ! -e /usr/bin/tessaly.ini ] || fail "the first start wrote settings beside the program"
echo "package check: all steps passed"
