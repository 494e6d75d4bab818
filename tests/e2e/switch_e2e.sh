#!/usr/bin/env bash
# End-to-end check of the language and theme switches on a virtual X server:
# each goes through the real File menu, the program restarts itself, and
# exactly one program runs afterwards, showing the new choice. Screenshots of
# every theme and of the About box go to the screenshot folder.
# Usage: switch_e2e.sh TESSALY [SCREENSHOT_FOLDER]
set -uo pipefail
app="$1"
source "$(dirname "$0")/x-session.sh"
stop_programs() { for p in $(running); do kill "$p" 2>/dev/null; done; }
start_session "${2:-}"
export XDG_CONFIG_DIRS="$work/xdg"
store="$XDG_CONFIG_HOME/Orvanti/Locales.json"
japanese='ファイル名／ヘッダー・フッター処理'
english='File Name / Header and Footer Processing'

# The programs of this test: their runtime folder is ours.
running() {
  local p
  for p in $(pgrep -x tessaly); do
    { tr '\0' '\n' <"/proc/$p/environ"; } 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" &&
      echo "$p"
  done
}
visible_count() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }
# Opens the File menu with a click on the menu bar, which runs along the top
# of the window's client area, and waits for the menu to show.
open_file_menu() {
  local win="$1" pid before X Y WIDTH HEIGHT SCREEN
  pid="$(xdotool getwindowpid "$win")"
  eval "$(xdotool getwindowgeometry --shell "$win")"
  for _ in 1 2 3; do
    before="$(visible_count "$pid")"
    xdotool mousemove $((X + 20)) $((Y + 10))
    sleep 0.05
    xdotool click 1
    for _ in $(seq 30); do
      [ "$(visible_count "$pid")" -gt "$before" ] && { sleep 0.3; return 0; }
      sleep 0.1
    done
    xdotool key Escape
  done
  return 1
}
keys() { # typed into the open menu, which holds the keyboard
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.2
  done
}
# Chooses a command of the File menu by its access keys and waits for the
# window it opens; a menu that was not ready for the keys is tried again.
menu_command() {
  local win="$1" expect="$2"
  shift 2
  for _ in 1 2 3; do
    wait_window "$expect" 1 >/dev/null && return 0
    open_file_menu "$win" || continue
    keys "$@"
    wait_window "$expect" 50 >/dev/null && return 0
    keys Escape Escape Escape
  done
  return 1
}
# Answers the restart message and waits for the program to start anew. The
# box may still be settling when first seen: answer it until the program ends.
through_restart() {
  local old="$1" title="$2" dialog
  wait_window '^Tessaly$' >/dev/null || fail "no restart message"
  sleep 0.3
  import -window root "$shots/$3-message.png"
  for _ in $(seq 10); do
    dialog="$(xdotool search --onlyvisible --name '^Tessaly$' 2>/dev/null | head -1)"
    [ -n "$dialog" ] && xdotool key --window "$dialog" Return 2>/dev/null
    wait_exit "$old" 10 && break
  done
  wait_exit "$old" || fail "the old program did not end"
  wait_window "$title" >/dev/null || fail "no restarted window titled $title"
}
# Presses a key in the window of that name until no such window is left.
press_until_gone() {
  local id
  for _ in $(seq 20); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)"
    [ -z "$id" ] && return 0
    xdotool key --window "$id" "$2" 2>/dev/null
    sleep 0.3
  done
  return 1
}
only_one_running() {
  local all
  all="$(running)"
  [ "$(echo "$all" | grep -c .)" -eq 1 ] || fail "programs running: $(echo $all)"
  echo "$all"
}
# The mean luminance (0 to 255) of a window.
luminance() {
  import -window "$1" "$work/window.png"
  convert "$work/window.png" -colorspace Gray -resize 1x1 -format '%[fx:int(255*p{0,0}.r)]' info:
}
ini_value() { sed -n -e "s/\r$//" -e "s/^$1=//p" "$ini" | head -1; }

step "start in Japanese"
"$app" >"$work/app1.log" 2>&1 &
first=$!
pids+=("$first")
win="$(wait_window "$japanese")" || fail "no settings window"
sleep 0.5
diff -r "$appDir/Config" "$data" || fail "the first start did not make the settings from the initial ones"
# Gone from the disk: only the program's save before the restart brings it back.
rm "$data/\$uHdr_Name.Txt"

step "File > 言語設定 > 英語(米国) restarts the program in English"
open_file_menu "$win" || fail "the File menu did not open"
import -window root "$shots/file-menu.png"
keys Escape
menu_command "$win" '^Tessaly$' z y || fail "no restart message"
through_restart "$first" "$english" to-english
pid="$(only_one_running)"
[ "$pid" != "$first" ] || fail "the same program is still running"
win="$(wait_window "$english")"
[ "$(ini_value Lang)" = 1 ] || fail "the ini file holds Lang=$(ini_value Lang)"
grep -q '"ENU"' "$store" || fail "the language choice was not kept: $(cat "$store")"
cmp "$appDir/Config/\$uHdr_Name.Txt" "$data/\$uHdr_Name.Txt" ||
  fail "the Japanese header list was not saved"
sleep 0.5
import -window root "$shots/english.png"

step "a second start hands over to the restarted program"
"$app" >"$work/second.log" 2>&1
[ $? -eq 0 ] || fail "the second start failed"
[ "$(only_one_running)" = "$pid" ] || fail "the restarted program is not the one running"

step "File > Display Theme > Dark restarts the program dark"
menu_command "$win" '^Tessaly$' y x || fail "no restart message"
through_restart "$pid" "$english" to-dark
pid="$(only_one_running)"
win="$(wait_window "$english")"
[ "$(ini_value Theme)" = 2 ] || fail "the ini file holds Theme=$(ini_value Theme)"
sleep 0.5
import -window root "$shots/theme-2.png"
light="$(luminance "$win")"
[ "$light" -lt 100 ] || fail "the dark theme is not dark (luminance $light)"

step "back to Japanese through the English menu"
menu_command "$win" '^Tessaly$' z z || fail "no restart message"
through_restart "$pid" "$japanese" to-japanese
pid="$(only_one_running)"
[ "$(ini_value Lang)" = 0 ] || fail "the ini file holds Lang=$(ini_value Lang)"
grep -q '"JPN"' "$store" || fail "the language choice was not kept: $(cat "$store")"
win="$(wait_window "$japanese")"

step "every theme, with its About box"
for theme in 0 1 2 3 4; do
  case $theme in 0) key=z ;; 1) key=y ;; 2) key=x ;; 3) key=w ;; 4) key=v ;; esac
  menu_command "$win" '^Tessaly$' y "$key" || fail "no restart message"
  through_restart "$pid" "$japanese" "theme-$theme"
  pid="$(only_one_running)"
  [ "$(ini_value Theme)" = "$theme" ] || fail "the ini file holds Theme=$(ini_value Theme)"
  win="$(wait_window "$japanese")"
  sleep 0.5
  import -window root "$shots/theme-$theme.png"
  menu_command "$win" '製品バージョン' Right a || fail "no About box"
  sleep 0.5
  import -window root "$shots/about-$theme.png"
  press_until_gone '製品バージョン' Return || fail "the About box did not close"
done

step "File > プログラム終了 ends the program"
for _ in 1 2 3; do
  open_file_menu "$win" || continue
  keys x
  wait_exit "$pid" 50 && break
  keys Escape Escape
done
wait_exit "$pid" 1 || fail "the program did not end"
[ -z "$(running)" ] || fail "a program still runs"
check_program_folder_unwritten
echo "switch end-to-end: all steps passed"
