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

tmp=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    local status=$?
    for pid in $program_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$tmp"
    exit "$status"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Xvfb picks a free display itself and writes its number to the descriptor given.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
    sleep 0.1
done
[ -s "$tmp/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(head -n1 "$tmp/display")"
xdpyinfo >/dev/null 2>&1 || fail "no connection to Xvfb on $DISPLAY"

# On a shared machine another X server's clean-up can take this one down; say so when it did.
xvfb_state() {
    kill -0 "$xvfb_pid" 2>/dev/null && echo "Xvfb on $DISPLAY still runs" ||
        echo "Xvfb on $DISPLAY has ended"
}

mkdir "$tmp/work" "$tmp/home"
cp "$catalogue" "$tmp/work/cameras.txt"
(cd "$tmp/work" && exec env -u QT_QPA_PLATFORM HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/home" \
    QT_QPA_PLATFORM=xcb "$program") >"$tmp/program.log" 2>&1 &
program_pid=$!

window=
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null ||
        fail "the program ended ($(xvfb_state)): $(cat "$tmp/program.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "no visible window titled \"$title\" in 30 s: $(cat "$tmp/program.log")"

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

# Counts the colours of a screenshot of the window; a blank window has one.
screenshot() {
    xwd -silent -id "$window" >"$tmp/shot.xwd"
    convert "xwd:$tmp/shot.xwd" "$screenshots/$1"
    local colours
    colours=$(convert "$screenshots/$1" -format %k info:)
    [ "$colours" -gt 1 ] || fail "$1 is blank ($colours colour)"
    echo "$screenshots/$1: $(identify -format '%wx%h' "$screenshots/$1"), $colours colours"
}
mkdir -p "$screenshots"
screenshot quorvex-start.png

# The focus starts in the focal length field. Tab leaves it (focal length 100), Tab again
# passes the object size in pixels, then the distance and the real size are typed.
xdotool windowfocus --sync "$window"
for keys in Tab Tab; do xdotool key --delay 100 "$keys"; done
xdotool type --delay 60 "10"
xdotool key --delay 100 Tab
xdotool type --delay 60 "1.8"
xdotool key --delay 100 Return
sleep 0.5
screenshot quorvex.png
kill -0 "$program_pid" 2>/dev/null ||
    fail "the program ended ($(xvfb_state)): $(cat "$tmp/program.log")"
echo "window $window \"$title\" mapped, $state"
