#!/usr/bin/env bash
# The pictures of the software centre's entry and the README: the drop panel
# beside the settings window, in Japanese and in English, from the real
# program on a virtual X server. Writes panel-ja.png and panel-en.png.
# Usage: screenshots_e2e.sh TESSALY OUTPUT_FOLDER
set -uo pipefail
app="$(realpath "$1")"
out="$(realpath -m "$2")"
source "$(dirname "$0")/x-session.sh"
start_session
mkdir -p "$out" "$data"

shoot() { # LANG_NUM NAME HEADER_LIST
  local lang="$1" name="$2" headers="$3" pid panel settings title
  printf '[Window]\r\nLeft=16\r\nTop=16\r\n[WindowFD]\r\nLeft=372\r\nTop=16\r\nWidth=200\r\nHeight=330\r\n' >"$ini"
  printf '[Condition]\r\nLang=%s\r\nDBox_Flg=1\r\nFldChkBx1=1\r\nFldChkBx2=1\r\nFldChkBx3=1\r\n' "$lang" >>"$ini"
  printf 'FldChkBx7=1\r\nFldChkBx8=1\r\nFldChkBx9=1\r\nHDCmbBx1=1\r\nHDCmbBx2=2\r\nHDCmbBx3=0\r\n' >>"$ini"
  printf 'FTCmbBx1=5\r\nFTCmbBx2=_yymmdd\r\n' >>"$ini"
  printf '\xef\xbb\xbf%s' "$headers" >"$data/\$uHdr_Name.Txt"
  cp "$data/\$uHdr_Name.Txt" "$data/\$uHdr_Name_ENU.Txt"
  title='ファイル名／ヘッダー・フッター処理'
  [ "$lang" = 1 ] && title='File Name / Header and Footer Processing'
  "$app" >"$work/$name.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  panel="$(wait_window "Tessalyパネル|Tessaly Panel")" || { import -window root "$out/$name-failed.png"; fail "no panel ($name)"; }
  settings="$(wait_window "$title")" || fail "no settings window ($name)"
  sleep 1
  import -window root -crop 600x640+0+0 +repage "$out/$name.png" || fail "no picture ($name)"
  kill -TERM "$pid"
  wait_exit "$pid" || fail "the program did not end ($name)"
  [ "$(convert "$out/$name.png" -format '%k' info:)" -gt 16 ] || fail "$name is blank"
}

shoot 0 panel-ja $'（なし）\r\n「秘」\r\n【社外秘】\r\n'
shoot 1 panel-en $'（None）\r\n[Secret]\r\n[Internal]\r\n'
echo PASS
