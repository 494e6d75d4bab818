#!/usr/bin/env bash
# End-to-end check on a Wayland session: a headless weston of the script's
# own, with XWayland for the default case. By default the program runs on
# XWayland (an X client: its panel can stay on top and keep its place);
# with QT_QPA_PLATFORM=wayland natively, where the settings window says
# which window modes cannot work. Either way the settings window and the
# panel show (drawn by the program itself into the screenshot folder), a
# later `tessaly --zone 1 FILE` hands over and renames, the missing tray
# leaves a window to the user, and SIGTERM ends the program cleanly.
# Usage: wayland_e2e.sh TESSALY xwayland|native [SCREENSHOT_FOLDER]
set -uo pipefail
app="$(realpath "$1")"
mode="$2"
work="$(mktemp -d)"
shots="${3:-$work/shots}"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL ($mode): $*"
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "== ${log##*/}"; tail -20 "$log"; }
  done
  exit 1
}
step() { echo "--- $*"; }
wait_for() { # TENTHS COMMAND...: until the command succeeds
  local tenths="$1"
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# xdotool's name search misses non-ASCII titles on XWayland: compare them here.
x_window() { # TITLE_PREFIX: the program's X window whose title starts so
  local id
  for id in $(xdotool search --class tessaly 2>/dev/null); do
    case "$(xdotool getwindowname "$id")" in "$1"*) echo "$id"; return 0 ;; esac
  done
  return 1
}

step "a headless compositor of our own"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM LC_ALL LC_MESSAGES
export LANG=C.UTF-8 LANGUAGE=ja XDG_SESSION_TYPE=wayland
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home" XDG_CONFIG_HOME="$work/config"
export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" "$work/files" "$shots"
chmod 700 "$XDG_RUNTIME_DIR"
xwayland=()
[ "$mode" = xwayland ] && xwayland=(--xwayland)
weston --backend=headless-backend.so --socket=wayland-e2e --width=1280 --height=800 \
  --idle-time=0 "${xwayland[@]}" >"$work/weston.log" 2>&1 &
pids+=($!)
wait_for 100 test -S "$XDG_RUNTIME_DIR/wayland-e2e" || fail "weston did not start"
export WAYLAND_DISPLAY=wayland-e2e
if [ "$mode" = xwayland ]; then
  wait_for 100 grep -q 'xserver listening on display' "$work/weston.log" || fail "no XWayland"
  DISPLAY="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")"
  export DISPLAY
else
  export QT_QPA_PLATFORM=wayland
fi

# A user with zone 1 adding 「秘」 and the panel shown at start, at a place of its own.
data="$XDG_CONFIG_HOME/Orvanti/Brisken(x64)"
mkdir -p "$data"
printf '[WindowFD]\r\nLeft=700\r\nTop=120\r\nWidth=150\r\nHeight=243\r\n[Condition]\r\nFldChkBx1=1\r\nHDCmbBx1=1\r\nDBox_Flg=1\r\n' \
  >"$data/tessaly.ini"
printf '\xef\xbb\xbf（なし）\r\n「秘」\r\n' >"$data/\$uHdr_Name.Txt"

step "the program starts: the settings window and the panel show"
TESSALY_PROBE_PLATFORM=1 TESSALY_PROBE_SHOTS="$shots" "$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
wait_for 300 grep -q '^shot TFDropFrm ' "$work/app.log" || fail "the panel did not show"
grep -q '^shot TFrmDrpMain ' "$work/app.log" || fail "the settings window did not show"
expected=wayland
[ "$mode" = xwayland ] && expected=xcb
grep -qx "platform $expected ltr" "$work/app.log" ||
  fail "runs on $(grep '^platform' "$work/app.log"), not $expected"
for shot in TFDropFrm TFrmDrpMain; do
  size="$(identify -format '%wx%h' "$shots/$shot.png")" || fail "no picture of $shot"
  colours="$(convert "$shots/$shot.png" -format '%k' info:)"
  [ "$colours" -gt 8 ] || fail "$shot is drawn blank ($colours colours, $size)"
done
if [ "$mode" = xwayland ]; then
  # An X client: X tools see both windows.
  panel="$(x_window 'Tessalyパネル~')"
  [ -n "$panel" ] || fail "the panel is not an X window"
  # Weston places X clients' windows itself: the place is only reported.
  echo "panel at $(xdotool getwindowgeometry "$panel" | sed -n 's/.*Position: //p')"
  settings="$(x_window 'ファイル名／ヘッダー・フッター処理')"
  [ -n "$settings" ] || fail "the settings window is not an X window"
  import -window "$settings" "$shots/settings-from-x.png" ||
    fail "XWayland gave no picture of the settings window"
fi

step "no tray: the settings window stays the way back to the program"
grep -qx 'tray 0' "$work/app.log" || fail "a tray was reported: $(grep '^tray' "$work/app.log")"

step "a later start hands its zone run over"
echo x >"$work/files/report.txt"
(cd "$work/files" && timeout 20 "$app" --zone 1 report.txt) >"$work/later.log" 2>&1 ||
  fail "the later start failed"
wait_for 100 test -e "$work/files/「秘」_report.txt" ||
  fail "not renamed: $(ls "$work/files")"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"

step "SIGTERM ends the program cleanly"
kill -TERM "$app_pid"
wait_for 100 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "the program did not end"
wait "$app_pid"
rc=$?
[ "$rc" -eq 0 ] || fail "the program ended with status $rc"
grep -Eiq 'segmentation|abort|qt.qpa.*(error|fatal)' "$work/app.log" &&
  fail "the end was not clean: $(cat "$work/app.log")"
echo PASS
