# Shared by the end-to-end scripts: a scratch folder, a virtual X server and
# a private desktop (config, runtime and home folders), and waits on windows
# and processes. Source it after setting `app`; a script may define
# `stop_programs` to end what it started besides the recorded pids.
# Usage in a script: source x-session.sh; start_session [SCREENSHOT_FOLDER]
# (a script may set screen_size, WIDTHxHEIGHTxDEPTH, before it starts the session)
work="$(mktemp -d)"
pids=()

cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  declare -F stop_programs >/dev/null && stop_programs
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { # the programs' own words go with the failure
  echo "FAIL: $*"
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "== ${log##*/}"; tail -20 "$log"; }
  done
  exit 1
}
step() { echo "--- $*"; }

start_session() {
  shots="${1:-$work/shots}"
  mkdir -p "$shots"
  Xvfb -displayfd 3 -screen 0 "${screen_size:-1280x800x24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$work/display")"
  export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
  export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/home/.local/share"
  unset QT_QPA_PLATFORM TESSALY_PROBE_PAINT LC_ALL LC_MESSAGES
  # A Japanese user's desktop (a first start takes its language from it) in
  # a locale every machine has: window titles stay UTF-8 for xdotool.
  export LANG=C.UTF-8 LANGUAGE=ja
  mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  # Not made here: a first start finds no settings, as a new user's does.
  data="$XDG_CONFIG_HOME/Orvanti/Brisken(x64)"
  ini="$data/tessaly.ini"
  appDir="$(dirname "$app")"
  touch "$work/started"
}

# The build tree beside the program is never written: a new user's settings
# come from the initial settings there, into the user's own folder.
check_program_folder_unwritten() {
  local written
  written="$(find "$appDir" -newer "$work/started" -print)"
  [ -z "$written" ] || fail "written beside the program: $written"
}

wait_window() { # NAME [TENTHS]: a visible window whose name matches; prints its id
  for _ in $(seq "${2:-150}"); do
    local id
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_gone() { # NAME: until no visible window of that name is left
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
wait_exit() { # PID [TENTHS]
  for _ in $(seq "${2:-150}"); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}
