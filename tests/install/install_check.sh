#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and runs the installed programs
# from there: every file lies in its standard place, the desktop entry and
# the icon are valid, the command line works on a document, and the desktop
# program finds its manual, its initial settings and its translation.
# Usage: install_check.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$1"
source="$2"
data="$source/tests/data"
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
step() { echo "--- $*"; }
source "$(dirname "$0")/first_start.sh"

root="$work/root"
step "cmake --install into a DESTDIR"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "install failed: $(cat "$work/install.log")"
usr="$root/usr"
expected='bin/tessaly
bin/tessaly-cli
share/applications/org.example.tessaly.desktop
share/doc/tessaly/changelog.gz
share/doc/tessaly/copyright
share/icons/hicolor/scalable/apps/tessaly.svg
share/man/man1/tessaly-cli.1.gz
share/man/man1/tessaly.1.gz
share/metainfo/org.example.tessaly.metainfo.xml'
# Built with the office bridge, the programs keep LibreOffice's program folder
# as a library path, and lintian is told why.
if [ -f "$build/packaging/lintian-overrides/tessaly" ]; then
  expected+=$'\nshare/lintian/overrides/tessaly'
fi
expected="$(echo "$expected" | LC_ALL=C sort)"
actual="$(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | grep -v '^share/tessaly/' | LC_ALL=C sort)"
[ "$actual" = "$expected" ] || fail "installed files differ:$(diff <(echo "$expected") <(echo "$actual"))"
diff -r "$source/help" "$usr/share/tessaly/help" || fail "the manual differs from the source"
diff -r "$source/app/Config" "$usr/share/tessaly/Config" || fail "the initial settings differ"
for p in bin/tessaly bin/tessaly-cli; do [ -x "$usr/$p" ] || fail "$p is not executable"; done

step "desktop entry and icon"
desktop-file-validate "$usr/share/applications/org.example.tessaly.desktop" || fail "invalid desktop entry"
appstreamcli validate --no-net "$usr/share/metainfo/org.example.tessaly.metainfo.xml" ||
  fail "invalid software-centre entry"
rsvg-convert -w 48 -h 48 "$usr/share/icons/hicolor/scalable/apps/tessaly.svg" -o "$work/icon.png" ||
  fail "the icon does not render"
[ "$(identify -format '%wx%h' "$work/icon.png")" = 48x48 ] || fail "the icon rendered wrong"
zcat "$usr/share/man/man1/tessaly.1.gz" | grep -q '^\.TH TESSALY 1' || fail "no manual page"

export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" "$work/files"
chmod 700 "$XDG_RUNTIME_DIR"
userData="$XDG_CONFIG_HOME/Orvanti/Brisken(x64)"
mkdir -p "$userData"
printf '[Condition]\r\nLang=1\r\nFldChkBx1=1\r\nHDCmbBx1=1\r\n' >"$userData/tessaly.ini"
printf '\xef\xbb\xbf（None）\r\n「秘」\r\n' >"$userData/\$uHdr_Name_ENU.Txt"

step "the installed command line renames and reports"
echo x >"$work/files/notes.txt"
cp "$data/office/sample.docx" "$work/files/"
"$usr/bin/tessaly-cli" --zone 1 "$work/files/notes.txt" 2>"$work/cli.err" ||
  fail "zone 1 failed: $(cat "$work/cli.err")"
[ -f "$work/files/「秘」_notes.txt" ] || fail "not renamed: $(ls "$work/files")"
"$usr/bin/tessaly-cli" --zone 8 "$work/files/sample.docx" >"$work/report.txt" 2>"$work/cli.err" ||
  fail "zone 8 failed: $(cat "$work/cli.err")"
grep -q '^ファイル名：sample.docx$' "$work/report.txt" || fail "no report: $(cat "$work/report.txt")"
grep -q '【Explanation】' "$work/report.txt" || fail "no document properties: $(cat "$work/report.txt")"

step "the installed desktop program finds its manual, initial settings and translation"
TESSALY_PROBE_BUNDLE=1 QT_QPA_PLATFORM=offscreen "$usr/bin/tessaly" >"$work/gui.log" 2>&1 &
pids+=($!)
for _ in $(seq 150); do grep -q '^window ' "$work/gui.log" && break; sleep 0.1; done
grep -q '^window ' "$work/gui.log" || fail "the program did not come up: $(cat "$work/gui.log")"
help="$(sed -n 's/^help //p' "$work/gui.log")"
config="$(sed -n 's/^config //p' "$work/gui.log")"
[ "$(realpath "$help")" = "$(realpath "$usr/share/tessaly/help/Velmora_ENU/index.html")" ] ||
  fail "the manual was looked for at $help"
[ "$(realpath "$config")" = "$(realpath "$usr/share/tessaly/Config")" ] ||
  fail "the initial settings were looked for at $config"
grep -qx 'window File Name / Header and Footer Processing' "$work/gui.log" ||
  fail "the English translation was not found: $(grep '^window' "$work/gui.log")"
kill "${pids[@]}" 2>/dev/null
wait 2>/dev/null
pids=()

step "a new user's first start takes the initial settings and writes nothing it does not own"
first_start "$usr/bin/tessaly" "$usr/share/tessaly/Config" "$root"
echo "install check: all steps passed"
