#!/usr/bin/env bash
# End-to-end check of the desktop program on a virtual X server: start with
# defaults, a second start, the tray, a real drag from a file manager onto a
# header zone kept in the journal of drops and undone, and the ini file
# written at close. Places on the screen come
# from the windows' geometry and the program's own report, never fixed points.
# Usage: desktop_e2e.sh TESSALY [SCREENSHOT_FOLDER]
set -uo pipefail
app="$1"
source "$(dirname "$0")/x-session.sh"
start_session "${2:-}"
# The program tells where it draws its tool buttons.
export TESSALY_PROBE_PLACES=1
mkdir -p "$work/files"
settingsTitle='ファイル名／ヘッダー・フッター処理'

# Clicks at a point given relative to a window's top-left corner.
click_in() {
  local x y
  eval "$(xdotool getwindowgeometry --shell "$1")"
  x=$((X + $2)) y=$((Y + $3))
  # Arrive from elsewhere: a pointer that is already there moves nothing.
  xdotool mousemove "$((x - 5))" "$((y - 5))"
  sleep 0.05
  xdotool mousemove "$x" "$y"
  sleep 0.05
  xdotool click 1
  sleep 0.3
}
# Clicks the middle of a tool button (ToolButton2 panel, ToolButton4 settings
# window, ToolButton1 exit) where the program's log says it is drawn.
tool_button() { # NAME WINDOW LOG
  local place=""
  for _ in $(seq 50); do
    place="$(grep "^place $1 " "$3" | tail -1)"
    [ -n "$place" ] && break
    sleep 0.1
  done
  [ -n "$place" ] || fail "$1 was never drawn"
  read -r _ _ left top width height <<<"$place"
  click_in "$2" $((left + width / 2)) $((top + height / 2))
}
# Prints the middle of what changes in a window (left top, on the screen)
# while a key is pressed in it.
changed_by_key() { # WINDOW KEY
  local X Y WIDTH HEIGHT SCREEN WINDOW w h x y
  import -window "$1" "$work/before.png"
  xdotool windowfocus "$1"
  sleep 0.2
  xdotool key "$2"
  sleep 0.5
  import -window "$1" "$work/after.png"
  compare "$work/before.png" "$work/after.png" -compose src -highlight-color white \
    -lowlight-color black "$work/changed.png" 2>/dev/null
  read -r w h x y < <(convert "$work/changed.png" -trim -format '%w %h %X %Y' info: 2>/dev/null)
  [ "${w:-1}" -gt 1 ] || return 0
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo $((X + x + w / 2)) $((Y + y + h / 2))
}

step "a tray to dock in"
trayer --edge top --align right --widthtype pixel --width 64 --height 24 >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

step "first start with defaults shows the settings window"
"$app" >"$work/app1.log" 2>&1 &
first=$!
pids+=("$first")
win="$(wait_window "$settingsTitle")" || fail "no settings window"
sleep 0.5
import -window root "$shots/settings-window.png"
diff -r "$appDir/Config" "$data" || fail "the first start did not make the settings from the initial ones"

step "hiding into the tray, then a second start brings the first forward"
tool_button ToolButton4 "$win" "$work/app1.log"
wait_gone "$settingsTitle" || fail "the settings window did not hide"
"$app" >"$work/app2.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "second start exited with $rc"
kill -0 "$first" || fail "the first program ended"
win="$(wait_window "$settingsTitle")" || fail "the first program did not come forward"

step "closing writes the ini file in the documented order"
tool_button ToolButton1 "$win" "$work/app1.log"
wait_exit "$first" || fail "the program did not end"
[ -f "$ini" ] || fail "no ini file written"
expected='[Window] Left Top Width Height ButtonSize FormStyle FormSizeable FormTPMode
[Condition] Theme Lang MAGNIFICATION CmdMode DlmtStrNum DataPath ICON_Flg DBox_Flg Copy_Flg
Over_Flg FCopy_Flg FOver_Flg HPrpty_Flg FPrpty_Flg LeftF_Flg FExchg_Flg OpExcel_Flg BoxPos_Flg
BoxSize_Flg FldChkBx1 FldChkBx2 FldChkBx3 FldChkBx4 FldChkBx5 FldChkBx6 FldChkBx7 FldChkBx9
FldChkBx8 HDCmbBx1 HDCmbBx2 HDCmbBx3 HDCmbBx4 HDCmbBx5 HDCmbBx6 FTCmbBx1 FTCmbBx2 FStr_Num
Trns_Num FTR_StrNum FTRBk_StrNum Font_Name Font_Size Font_Color Font_Atribute Inspect_Flg
Clean_Suffix
[FullColor] Color1 Color2 Color3 Color4'
actual="$(sed -e 's/\r$//' -e 's/=.*//' -e '/^$/d' "$ini" | tr '\n' ' ')"
[ "$actual" = "$(echo $expected) " ] || fail "ini order differs: $actual"
grep -q '^FormStyle=1' "$ini" || fail "FormStyle is not the default"

step "with a header zone enabled the panel opens at start"
sed -i -e 's/^DBox_Flg=0/DBox_Flg=1/' -e 's/^FldChkBx1=0/FldChkBx1=1/' \
  -e 's/^HDCmbBx1=-1/HDCmbBx1=1/' "$ini"
printf '\xef\xbb\xbf（なし）\r\n「秘」\r\n' >"$data/\$uHdr_Name.Txt"
echo "for the recipient" >"$work/files/report.txt"
"$app" >"$work/app3.log" 2>&1 &
third=$!
pids+=("$third")
panel="$(wait_window 'Tessalyパネル')" || fail "no drop panel"
win="$(wait_window "$settingsTitle")" || fail "no settings window"
sleep 0.5
import -window root "$shots/panel.png"

step "a real drag from the file manager onto zone 1 renames the file"
# Without a status bar, selecting the file changes nothing but its icon.
mkdir -p "$XDG_CONFIG_HOME/pcmanfm/default"
printf '[ui]\nshow_statusbar=0\n' >"$XDG_CONFIG_HOME/pcmanfm/default/pcmanfm.conf"
pcmanfm --no-desktop "$work/files" >"$work/pcmanfm.log" 2>&1 &
pids+=($!)
fm="$(wait_window '^files$')" || fail "no file manager window"
xdotool windowmove "$fm" 500 250
sleep 1
read -r sx sy < <(changed_by_key "$fm" ctrl+a)
[ -n "${sx:-}" ] || fail "selecting the file showed nowhere in the file manager"
eval "$(xdotool getwindowgeometry --shell "$panel")"
tx=$((X + WIDTH / 2)) ty=$((Y + HEIGHT / 2))
xdotool mousemove "$sx" "$sy"
sleep 0.05
xdotool mousedown 1
sleep 0.05
for p in "$((sx + 10)) $((sy + 3))" "$((sx - 56)) $((sy - 7))" "$(((sx + tx) / 2)) $(((sy + ty) / 2))" \
  "$((tx + 40)) $((ty + 20))" "$((tx + 5)) $((ty + 5))" "$tx $ty"; do
  xdotool mousemove $p
  sleep 0.05
done
sleep 0.1
xdotool mouseup 1
for _ in $(seq 30); do [ -f "$work/files/「秘」_report.txt" ] && break; sleep 0.1; done
[ -f "$work/files/「秘」_report.txt" ] || fail "not renamed: $(ls "$work/files")"
[ -f "$work/files/report.txt" ] && fail "the original name is still there"
sleep 0.3
import -window root "$shots/after-drop.png"

step "the program keeps the drop in the journal; the command line undoes it"
cli="$(dirname "$app")/tessaly-cli"
renamed="$work/files/「秘」_report.txt"
for _ in $(seq 30); do
  history="$("$cli" --history --json)"
  grep -qF "\"to\":\"$renamed\"" <<<"$history" && break
  sleep 0.1
done
grep -qF "\"to\":\"$renamed\"" <<<"$history" || fail "the drop is not in the journal: $history"
grep -qF '"source":"panel"' <<<"$history" || fail "the drop is not the panel's: $history"
"$cli" --undo >"$work/undo.log" 2>&1 || fail "undo failed: $(cat "$work/undo.log")"
[ "$(cat "$work/files/report.txt")" = "for the recipient" ] || fail "not back: $(ls "$work/files")"

step "closing with the panel open asks; Escape keeps everything, Yes ends the program"
# Only the program's own save can bring the zone back into the file.
sed -i 's/^FldChkBx1=1/FldChkBx1=0/' "$ini"
xdotool windowraise "$win"
tool_button ToolButton1 "$win" "$work/app3.log"
dialog="$(wait_window '^Tessaly$')" || fail "no close question"
import -window root "$shots/close-question.png"
# A real key press, as the user's keyboard gives it to the focused box.
xdotool windowfocus "$dialog"
sleep 0.2
xdotool key Escape
wait_gone '^Tessaly$' || fail "Escape left the question open"
kill -0 "$third" || fail "Escape ended the program"
wait_window "$settingsTitle" >/dev/null || fail "Escape hid the settings window"
tool_button ToolButton1 "$win" "$work/app3.log"
dialog="$(wait_window '^Tessaly$')" || fail "no close question after Escape"
xdotool key --window "$dialog" y
wait_exit "$third" || fail "the program did not end after Yes"
grep -q '^FldChkBx1=1' "$ini" || fail "the zone setting was not kept"
grep -q '^\[WindowFD\]' "$ini" || fail "the panel did not keep its place"

step "in English the windows and the question speak English"
sed -i -e 's/^Lang=0/Lang=1/' "$ini"
printf '\xef\xbb\xbf（None）\r\n「秘」\r\n' >"$data/\$uHdr_Name_ENU.Txt"
"$app" >"$work/app4.log" 2>&1 &
fourth=$!
pids+=("$fourth")
win="$(wait_window 'File Name / Header and Footer Processing')" || fail "no English settings window"
wait_window 'Tessaly Panel ~RN/RNmode~' >/dev/null || fail "no English panel caption"
sleep 0.5
import -window root "$shots/english.png"
tool_button ToolButton1 "$win" "$work/app4.log"
dialog="$(wait_window '^Tessaly$')" || fail "no English close question"
xdotool key --window "$dialog" y
wait_exit "$fourth" || fail "the English program did not end after Yes"
check_program_folder_unwritten
echo "desktop end-to-end: all steps passed"
