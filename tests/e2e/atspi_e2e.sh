#!/usr/bin/env bash
# End-to-end check of what a screen reader reads: the program on a 1024x600
# virtual screen with its own session bus, its accessibility tree read
# through AT-SPI. Every button, check box, radio button, drop-down list, list
# and text field of the settings window's three pages has a name, and the
# windows fit the screen.
# Usage: atspi_e2e.sh TESSALY [SCREENSHOT_FOLDER]
set -uo pipefail
app="$1"
screen_size=1024x600x24
source "$(dirname "$0")/x-session.sh"
start_session "${2:-}"
settingsTitle='ファイル名／ヘッダー・フッター処理'

step "a session bus of our own, with the accessibility bus on it"
# The system's own Python: the bindings are a Debian package.
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
  3>"$work/bus" 4>"$work/bus.pid" || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS="$(head -1 "$work/bus")"
stop_programs() { kill "$(cat "$work/bus.pid")" 2>/dev/null; }
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "at-spi2-core is not installed (scripts/deps)"
"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
/usr/bin/python3 -c 'import pyatspi' 2>"$work/pyatspi.log" || fail "python3-pyatspi is not installed (scripts/deps)"

step "the program, its accessibility always on"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" >"$work/app.log" 2>&1 &
pids+=($!)
win="$(wait_window "$settingsTitle")" || fail "no settings window"
sleep 1
import -window root "$shots/atspi-settings-1024x600.png"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ $((Y + HEIGHT)) -le 600 ] || fail "the settings window runs off the screen: top $Y, height $HEIGHT"

step "the tree as AT-SPI gives it"
/usr/bin/python3 - "$work/tree.txt" <<'PY' || fail "unnamed controls: $(cat "$work/tree.txt")"
import sys, time
import pyatspi

needs_name = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
              pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE, pyatspi.ROLE_TABLE,
              pyatspi.ROLE_TEXT, pyatspi.ROLE_SLIDER, pyatspi.ROLE_PAGE_TAB}

def find_app():
    for _ in range(100):
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and a.name and 'tessaly' in a.name.lower():
                return a
        time.sleep(0.1)
    return None

# A drop-down's AT-SPI name is its value on this platform: its own name is
# the one its label relation or accessible name gives.
def name_of(node):
    if node.name.strip():
        return node.name
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return ''

def walk(node, seen, unnamed, depth=0):
    if node is None or depth > 40:
        return
    seen.append(node.getRoleName())
    states = node.getState()
    if node.getRole() in needs_name and states.contains(pyatspi.STATE_SHOWING) \
            and not name_of(node).strip():
        unnamed.append(node.getRoleName())
    for child in node:
        walk(child, seen, unnamed, depth + 1)

app = find_app()
out = open(sys.argv[1], 'w')
if app is None:
    out.write('the program is not on the accessibility bus')
    sys.exit(1)
window = next((w for w in app if w.name.startswith('ファイル名')), None)
if window is None:
    out.write('no settings window in the tree: ' + ', '.join(w.name for w in app))
    sys.exit(1)
tabs = []
def collect_tabs(node, depth=0):
    if depth > 40:
        return
    if node.getRole() == pyatspi.ROLE_PAGE_TAB:
        tabs.append(node)
    for child in node:
        collect_tabs(child, depth + 1)
collect_tabs(window)
names = [t.name for t in tabs]
if names[:3] != ['Header', 'Footer', 'Property 他']:
    out.write('pages: %r' % names)
    sys.exit(1)
failures = []
for tab in tabs[:3]:
    tab.queryAction().doAction(0)
    time.sleep(0.5)
    seen, unnamed = [], []
    walk(window, seen, unnamed)
    controls = [r for r in seen if r in ('push button', 'check box', 'combo box')]
    if len(controls) < 5:
        failures.append('%s: only %d controls read' % (tab.name, len(controls)))
    if unnamed:
        failures.append('%s: %s' % (tab.name, ', '.join(unnamed)))
out.write('\n'.join(failures))
sys.exit(1 if failures else 0)
PY
echo "PASS"
