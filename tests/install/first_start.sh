# A new user's first start of the desktop program: no settings of any kind,
# an empty home, no LANG, an ordinary user (nobody, when the checks run as
# root). The program must make the user's settings from its initial settings
# and write nothing where it is installed. Sourced after fail, step and work.

tree_state() { # FOLDER: every entry with its size and time, to see a write
  find "$1" -printf '%P %s %T@\n' | LC_ALL=C sort
}

first_start() { # PROGRAM INITIAL_SETTINGS_FOLDER INSTALLED_TREE
  local program="$1" initial="$2" tree="$3"
  local fresh="$work/fresh" asUser=() before pid
  rm -rf "$fresh"
  mkdir -p "$fresh/home" "$fresh/run"
  chmod 755 "$work" "$fresh"
  chmod 700 "$fresh/run"
  if [ "$(id -u)" = 0 ]; then
    chown 65534:65534 "$fresh/home" "$fresh/run"
    asUser=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  before="$(tree_state "$tree")"
  env -i PATH="$PATH" HOME="$fresh/home" XDG_RUNTIME_DIR="$fresh/run" QT_QPA_PLATFORM=offscreen \
    TESSALY_PROBE_BUNDLE=1 "${asUser[@]}" "$program" >"$fresh/gui.log" 2>&1 &
  pid=$!
  for _ in $(seq 150); do grep -q '^window ' "$fresh/gui.log" && break; sleep 0.1; done
  grep -q '^window ' "$fresh/gui.log" || fail "the first start did not come up: $(cat "$fresh/gui.log")"
  # Killed, not ended: an ending saves the settings as a close does, and
  # what is checked here is the folder the first start made.
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  local data="$fresh/home/.config/Orvanti/Brisken(x64)"
  # With no LANG the interface is English: the ini says so, the rest is as installed.
  diff -r -x tessaly.ini "$initial" "$data" || fail "the new user's settings are not the initial ones"
  diff -B <(grep -v '^Lang=' "$initial/tessaly.ini") <(grep -v '^Lang=' "$data/tessaly.ini") ||
    fail "the new user's ini differs from the initial one beyond its language"
  grep -q '^Lang=1' "$data/tessaly.ini" || fail "no LANG did not give English: $(grep Lang= "$data/tessaly.ini")"
  # What the user's settings give: zone 1 adds the first header of the English list.
  mkdir -p "$fresh/files"
  echo x >"$fresh/files/notes.txt"
  chmod -R a+rwX "$fresh/files"
  env -i PATH="$PATH" HOME="$fresh/home" XDG_RUNTIME_DIR="$fresh/run" "${asUser[@]}" \
    "$(dirname "$program")/tessaly-cli" --zone 1 "$fresh/files/notes.txt" 2>"$fresh/cli.err" ||
    fail "zone 1 failed for the new user: $(cat "$fresh/cli.err")"
  [ -f "$fresh/files/[Secret]_notes.txt" ] || fail "not renamed with the initial header: $(ls "$fresh/files")"
  [ "$(tree_state "$tree")" = "$before" ] || fail "the first start wrote into $tree"
}
