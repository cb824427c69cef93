#!/usr/bin/env bash
# The program in a Wayland session: a headless Weston of the test's own (its own runtime folder,
# its pictures drawn in memory and taken with its screenshooter), the program started from the
# session as a desktop starts it, and a second start handing its photo over.
#
#   xwayland  Weston with X11 beside it (XWayland, DISPLAY set) and no window system chosen:
#             the program runs as an X11 client, so its window is found on the X display.
#   wayland   Weston alone and Qt's Wayland plugin asked for: a native Wayland client, whose
#             "on top ?" says in its hint that the window manager keeps windows on top.
#
# Both check that a normal start prints nothing, that the calculator's window is in Weston's
# picture, and that a second start (with the launch's activation token) hands its photo over and
# ends while the running program shows the photo. "on top ?"'s hint is read through AT-SPI, as
# a screen reader reads it. Skips (77) only where Weston cannot start on the machine.
#
# Usage: weston.sh PROGRAM CATALOGUE xwayland|wayland OUTPUT_DIR
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=own-session.sh
source "$(dirname "$0")/own-session.sh"
# Weston's sockets go into the session's runtime folder too.
runtime=$XDG_RUNTIME_DIR

program=$(realpath "$1")
catalogue=$2
mode=$3
screenshots=$4
here=$(dirname "$0")
python=/usr/bin/python3

# shellcheck source-path=SCRIPTDIR source=harness.sh
source "$here/harness.sh"

# What the harness says of its X server when the program ended: here Weston is the server.
xvfb_state() {
    kill -0 "$weston_pid" 2>/dev/null && echo "Weston still runs" || echo "Weston has ended"
}

skip() {
    echo "SKIP: $*"
    exit 77
}

command -v weston >/dev/null || skip "weston is not installed"
mkdir -p "$tmp/home" "$tmp/work" "$tmp/shots" "$screenshots"
chmod 700 "$tmp/home"
# A flat background and no panel: whatever else is in the picture is the program's.
background='#204060'
printf '[core]\nidle-time=0\n[shell]\nbackground-color=0xff%s\npanel-position=none\n' \
    "${background#\#}" >"$tmp/weston.ini"
options=(--config="$tmp/weston.ini" --backend=headless-backend.so --use-pixman --debug
    --width=1280 --height=800 --socket=wayland-quorvex)
[ "$mode" = xwayland ] && options+=(--xwayland)
XDG_RUNTIME_DIR=$runtime weston "${options[@]}" >"$tmp/weston.log" 2>&1 &
weston_pid=$!
pids+=("$weston_pid")

weston_ready() {
    kill -0 "$weston_pid" 2>/dev/null || return 2
    [ -S "$runtime/wayland-quorvex" ] || return 1
    [ "$mode" != xwayland ] || grep -q 'xserver listening on display' "$tmp/weston.log"
}
for _ in $(seq 600); do
    status=0
    weston_ready || status=$?
    [ "$status" = 0 ] && break
    [ "$status" = 2 ] && skip "weston cannot start here: $(tail -n 5 "$tmp/weston.log")"
    sleep 0.1
done
[ "$status" = 0 ] || skip "weston did not start within 60 s: $(tail -n 5 "$tmp/weston.log")"

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-quorvex XDG_SESSION_TYPE=wayland
unset DISPLAY QT_QPA_PLATFORM
platform=()
if [ "$mode" = xwayland ]; then
    DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$tmp/weston.log" |
        head -n1)
    export DISPLAY
else
    platform=(QT_QPA_PLATFORM=wayland)
fi
# Qt joins the accessibility bus when an assistive technology asks for it; the test is one.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# run_program LOG [ARGUMENT...]: the program as the session starts it, its output in LOG.
run_program() {
    local log=$1
    shift
    (cd "$tmp/work" && exec env HOME="$tmp/home" "${platform[@]}" "$program" "$@") >"$log" 2>&1
}

cp "$catalogue" "$tmp/work/cameras.txt"
run_program "$tmp/program.log" &
program_pid=$!
pids+=("$program_pid")

# picture FILE: Weston's whole output as FILE in the screenshots folder.
picture() {
    rm -f "$tmp/shots"/*.png
    (cd "$tmp/shots" && weston-screenshooter) >"$tmp/shooter.log" 2>&1 || return 1
    local shot
    shot=$(find "$tmp/shots" -name "*.png" | head -n1)
    [ -n "$shot" ] && mv "$shot" "$screenshots/$1"
}

# pixels_of FILE COLOUR: how many pixels of FILE are COLOUR (within a few per cent).
pixels_of() {
    convert "$1" -alpha off -fuzz 6% -fill white -opaque "$2" -fill black +opaque white \
        -precision 15 -format '%[fx:int(mean*w*h+0.5)]' info:
}

# shows_at_least NAME COLOUR COUNT: Weston's picture has COUNT pixels of COLOUR, or more
# ("not" before COLOUR: other than COLOUR).
shows_at_least() {
    local file="weston-$mode-$1.png" count
    picture "$file" || { echo "no screenshot: $(cat "$tmp/shooter.log")"; return 1; }
    if [ "$2" = not ]; then
        count=$(($(identify -format '%w * %h' "$screenshots/$file") -
            $(pixels_of "$screenshots/$file" "$3")))
        shift
    else
        count=$(pixels_of "$screenshots/$file" "$2")
    fi
    echo "$count pixels in $screenshots/$file"
    [ "$count" -ge "$3" ]
}

# The calculator: at least its inside (225 × 253 pixels) on top of the background.
wait_until 30 "the calculator is not in Weston's picture" \
    shows_at_least calculator not "$background" $((225 * 253))
program_runs
if [ "$mode" = xwayland ]; then
    find_window "Quorvex 1.0.1" >/dev/null
fi
[ ! -s "$tmp/program.log" ] || fail "a normal start printed: $(cat "$tmp/program.log")"

# "on top ?" as a screen reader finds it: on Wayland its hint names the window manager's menu.
check_box() {
    "$python" "$here/atspi_tree.py" quorvex 30 | grep -E '^    check box "on top \?"'
}
line=$(wait_until 30 "no \"on top ?\" on the accessibility bus" check_box)
hint='On Wayland, the window menu'"'"'s "Always on Top"'
if [ "$mode" = wayland ]; then
    [[ $line == *"$hint"* ]] || fail "\"on top ?\" does not say who keeps it on top: $line"
else
    [[ $line != *"$hint"* ]] || fail "\"on top ?\" sends an X11 client to the window menu: $line"
fi

# A second start with a photo (a large magenta block) hands it over and ends; the photo window
# shows it.
convert -size 600x400 xc:'#a0c0e0' -fill '#ff00ff' -draw 'rectangle 100,100 500,300' \
    -quality 95 "$tmp/work/magenta.jpg"
exiv2 -M"set Exif.Image.Make Canon" -M"set Exif.Image.Model Canon EOS 300D DIGITAL" \
    -M"set Exif.Photo.FocalLength 100/1" "$tmp/work/magenta.jpg"
XDG_ACTIVATION_TOKEN=weston-test-token run_program "$tmp/second.log" "$tmp/work/magenta.jpg" &
second_pid=$!
pids+=("$second_pid")
for _ in $(seq 600); do
    kill -0 "$second_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$second_pid" 2>/dev/null && fail "the second start still runs after 60 s"
wait "$second_pid" || fail "the second start failed: $(cat "$tmp/second.log")"
[ ! -s "$tmp/second.log" ] || fail "the second start printed: $(cat "$tmp/second.log")"
# The block is drawn at the window's zoom, a quarter of its pixels at the least.
wait_until 30 "the handed-over photo is not in Weston's picture" \
    shows_at_least photo '#ff00ff' $((400 * 200 / 4))
program_runs
[ "$mode" = xwayland ] && find_window "magenta.jpg" >/dev/null
[ ! -s "$tmp/program.log" ] || fail "the program printed: $(cat "$tmp/program.log")"
echo "$mode: started without a word, calculator shown, photo handed over and shown"
