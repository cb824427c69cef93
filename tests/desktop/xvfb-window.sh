#!/usr/bin/env bash
# The real window, seen from outside the process: starts its own X server (Xvfb), runs the
# program in a fresh working folder that holds a catalogue, and checks that a window titled
# "Quorvex 1.0.1" is mapped with the stay-on-top state, its window class and its icon. Then it types the worked example of the
# user guide (focal length 100, distance 10, real size 1.8) and keeps screenshots of the start
# and of the result, which must not be blank.
#
# Usage: xvfb-window.sh PROGRAM CATALOGUE SCREENSHOT_DIR
set -euo pipefail

program=$(realpath "$1")
catalogue=$2
screenshots=$3
title="Quorvex 1.0.1"

# shellcheck source-path=SCRIPTDIR source=harness.sh
source "$(dirname "$0")/harness.sh"

start_xvfb 1024x768x24
start_program "$program" "$catalogue"
window=$(find_window "$title")

xwininfo -id "$window" >"$tmp/wininfo"
grep -q 'Map State: IsViewable' "$tmp/wininfo" || fail "window $window is not mapped"
xprop -id "$window" WM_NAME | grep -qF "\"$title\"" || fail "window title: $(xprop -id "$window" WM_NAME)"
# The window class names the program, not its version; the icon is set.
wm_class=$(xprop -id "$window" WM_CLASS)
[ "$wm_class" = 'WM_CLASS(STRING) = "quorvex", "quorvex"' ] || fail "window class: $wm_class"
icon=$(xprop -id "$window" _NET_WM_ICON)
[[ $icon == *"Icon ("* ]] || fail "no window icon: $icon"
state=$(xprop -id "$window" _NET_WM_STATE)
[[ $state == *_NET_WM_STATE_ABOVE* ]] || fail "window is not kept above others: $state"

screenshot "$window" quorvex-start.png

# The focus starts in the focal length field. Tab leaves it (focal length 100), Tab again
# passes the object size in pixels, then the distance and the real size are typed.
xdotool windowfocus --sync "$window"
for keys in Tab Tab; do xdotool key --delay 100 "$keys"; done
xdotool type --delay 60 "10"
xdotool key --delay 100 Tab
xdotool type --delay 60 "1.8"
keep_picture "$window" before-enter
xdotool key --delay 100 Return
wait_until 60 "Enter does not change the window" picture_changed "$window" before-enter >/dev/null
screenshot "$window" quorvex.png
program_runs
echo "window $window \"$title\" mapped, $state"
