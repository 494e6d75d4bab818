#!/usr/bin/env bash
# A new user's first start takes the interface language from the locale
# (LC_ALL, else LC_MESSAGES, else LANG; LANGUAGE before them unless that is
# C or none): Japanese for ja, English for any other, for C and for none. A later start keeps the language chosen then.
# Runs the real program with a fresh home folder each time.
# Usage: first_language_e2e.sh TESSALY
set -uo pipefail
app="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
japanese='ファイル名／ヘッダー・フッター処理'
english='File Name / Header and Footer Processing'

start() { # HOME_FOLDER VAR=VALUE...: the settings window's title
  local home="$1" pid title=""
  shift
  mkdir -p "$home/run"
  chmod 700 "$home/run"
  env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen \
    TESSALY_PROBE_BUNDLE=1 "$@" "$app" >"$home/gui.log" 2>&1 &
  pid=$!
  for _ in $(seq 150); do grep -q '^window ' "$home/gui.log" && break; sleep 0.1; done
  title="$(sed -n 's/^window //p' "$home/gui.log")"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  [ -n "$title" ] || fail "no window with $*: $(cat "$home/gui.log")"
  echo "$title"
}

rows=(
  "ja|LANG=ja_JP.UTF-8"
  "ja|LANG=ja"
  "en|LANG=en_US.UTF-8"
  "en|LANG=C"
  "en|LANG=C.UTF-8"
  "en|"
  "ja|LANG=en_US.UTF-8 LC_ALL=ja_JP.UTF-8"
  "ja|LANG=C LC_MESSAGES=ja_JP.UTF-8"
  "en|LANG=ja_JP.UTF-8 LC_ALL=C"
  "en|LANG=ja_JP.UTF-8 LC_MESSAGES=de_DE.UTF-8"
  "ja|LANG=ja_JP.UTF-8 LC_ALL="
  "ja|LANG=C.UTF-8 LANGUAGE=ja:en"
  "en|LANG=ja_JP.UTF-8 LANGUAGE=en_US:ja"
  "en|LANG=C LANGUAGE=ja"
  "en|LANGUAGE=ja"
)
n=0
for row in "${rows[@]}"; do
  want="${row%%|*}"
  read -r -a vars <<<"${row#*|}"
  n=$((n + 1))
  home="$work/home$n"
  title="$(start "$home" "${vars[@]}")" || fail "$title"
  expected="$english"
  lang=1
  [ "$want" = ja ] && expected="$japanese" && lang=0
  [ "$title" = "$expected" ] || fail "with '${vars[*]}' the window is '$title', not '$expected'"
  grep -q "^Lang=$lang" "$home/.config/Orvanti/Brisken(x64)/tessaly.ini" ||
    fail "with '${vars[*]}' the new settings do not keep Lang=$lang"
done

# Not a first start any more: the locale no longer decides.
title="$(start "$work/home1")" || fail "$title"
[ "$title" = "$japanese" ] || fail "a later start under another locale changed the language: $title"
echo "PASS"
