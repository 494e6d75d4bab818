#!/usr/bin/env bash
# End-to-end check of `tessaly --zone N PATH...` on a virtual X server: with
# no program running a new one starts and runs the zone; a running program
# takes the paths of a later start, whatever bytes they hold; names such as
# -platform are files, never Qt's options; a disabled zone
# and names that are no UTF-8 are refused with a message; zone 8 opens the
# property window; --clean opens the clean-copy dialog; SIGTERM ends the
# program with its settings saved.
# Usage: handover_e2e.sh TESSALY [SCREENSHOT_FOLDER]
set -uo pipefail
app="$(realpath "$1")"
source "$(dirname "$0")/x-session.sh"
start_session "${2:-}"
unset TESSALY_PROBE_PLACES
mkdir -p "$work/files"
mkdir -p "$data"
printf '[Condition]\r\nFldChkBx1=1\r\nFldChkBx8=1\r\nHDCmbBx1=1\r\n' >"$data/tessaly.ini"
printf '\xef\xbb\xbf（なし）\r\n「秘」\r\n' >"$data/\$uHdr_Name.Txt"
files="$work/files"

wait_file() {
  for _ in $(seq 100); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# A later start: it must hand over and end at once.
later_start() {
  local rc
  (cd "$files" && timeout 20 "$app" "$@") >>"$work/later.log" 2>&1
  rc=$?
  [ "$rc" -eq 0 ] || fail "the later start ended with $rc: $(cat "$work/later.log")"
}

step "with no program running, a zone run starts one that runs the zone"
# Names Qt would take for its own options: they are files here, nothing else.
qtNames=(first.txt -reverse -platform minimal)
for n in "${qtNames[@]}"; do echo first >"$files/$n"; done
(cd "$files" && TESSALY_PROBE_PLATFORM=1 exec "$app" --zone 1 -- "${qtNames[@]}") \
  >"$work/app.log" 2>&1 &
first=$!
pids+=("$first")
for n in "${qtNames[@]}"; do
  wait_file "$files/「秘」_$n" || fail "not renamed by the new program: $n ($(ls "$files"))"
done
wait_window 'ファイル名／ヘッダー・フッター処理' >/dev/null || fail "no settings window"
kill -0 "$first" || fail "the program did not go on running"
grep -qx 'platform xcb ltr' "$work/app.log" ||
  fail "file names were read as Qt options: $(grep '^platform' "$work/app.log")"

step "a running program takes the paths of a later start, byte for byte"
names=("a b.txt" "-n.txt" '$(touch pwned).txt' $'new\nline.txt' "'q' \"d\".txt" '*')
for n in "${names[@]}"; do echo x >"$files/$n"; done
later_start --zone 1 -- "${names[@]}"
for n in "${names[@]}"; do
  wait_file "$files/「秘」_$n" || fail "not renamed: $n ($(ls "$files"))"
done
[ -e "$files/pwned" ] || [ -e "$work/pwned" ] && fail "a name was run as a command"
kill -0 "$first" || fail "the program ended"


step "a zone that is not enabled is refused with a message"
echo x >"$files/zone2.txt"
later_start --zone 2 "$files/zone2.txt"
box="$(wait_window '^Tessaly$')" || fail "no message for a disabled zone"
sleep 0.5
import -window root "$shots/disabled-zone.png"
# The box closes on the key press; sending the release then meets no window.
xdotool key --window "$box" Return 2>/dev/null
wait_gone '^Tessaly$' || fail "the message stayed"
[ -e "$files/zone2.txt" ] || fail "a disabled zone renamed the file"

step "a name that is no UTF-8 is refused, the others run"
odd="$(printf 'odd\xff.txt')"
echo x >"$files/$odd"
echo x >"$files/plain.txt"
later_start --zone 1 "$files/$odd" "$files/plain.txt"
box="$(wait_window '^Tessaly$')" || fail "no message for a name that is no UTF-8"
sleep 0.5
import -window root "$shots/not-utf8.png"
# The box closes on the key press; sending the release then meets no window.
xdotool key --window "$box" Return 2>/dev/null
wait_file "$files/「秘」_plain.txt" || fail "the valid name was not renamed"
[ -e "$files/$odd" ] || fail "the odd name was touched"

step "zone 8 shows the property window"
later_start --zone 8 "$files/「秘」_plain.txt"
wait_window 'File プロパティ' >/dev/null || fail "no property window"
sleep 0.5
import -window root "$shots/property-window.png"
kill -0 "$first" || fail "the program ended"

step "the clean action opens the clean-copy dialog for the names it is handed"
cleanNames=("-n 秘.docx" "-platform.docx")
for n in "${cleanNames[@]}"; do
  cp "$(dirname "$0")/../data/inspect/carrying.docx" "$files/$n"
done
later_start --clean -- "${cleanNames[@]}"
dialog="$(wait_window 'クリーンコピーを作成')" || fail "no clean-copy dialog"
sleep 0.5
import -window root "$shots/clean-dialog.png"
xdotool key --window "$dialog" Escape 2>/dev/null
wait_gone 'クリーンコピーを作成' || fail "the clean-copy dialog stayed"
kill -0 "$first" || fail "the program ended"

step "SIGTERM ends the program as a close does, and a second one does not cut the save short"
settings="$(wait_window 'ファイル名／ヘッダー・フッター処理')" || fail "no settings window"
# A new place for the window: a setting the ini holds only once it is saved.
xdotool windowmove --sync "$settings" 237 151
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$settings")"
kill -TERM "$first"
kill -TERM "$first"
wait_exit "$first" || fail "the program did not end on SIGTERM"
wait "$first"
rc=$?
[ "$rc" -eq 0 ] || fail "the program ended with $rc on SIGTERM"
grep -q "^Left=$X"$'\r'"\?$" "$ini" && grep -q "^Top=$Y"$'\r'"\?$" "$ini" ||
  fail "the window's place ($X,$Y) was not saved: $(grep -a -e '^Left' -e '^Top' "$ini")"
echo "hand-over end-to-end: all steps passed"
