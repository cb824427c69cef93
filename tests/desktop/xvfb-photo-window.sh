#!/usr/bin/env bash
# The photo window as a desktop user meets it, in a real X server with a window manager
# (openbox): where it appears and whether it has the focus, closing, and a second start.
#
#   plain   on 1280 × 800: Ctrl+O, the photo's path typed into the file dialog and Enter; the
#           photo window is beside the calculator, not under it, on the screen. A second Ctrl+O
#           while it is open leaves it active. Escape
#           closes it and leaves the calculator; the user moves and resizes it; closing the
#           calculator ends the program; the next run shows the photo window where the user
#           left it. A second start with a photo hands it to the running program and ends.
#   scaled  on 1920 × 1080 with QT_SCALE_FACTOR=2: a photo from the command line; the photo
#           window, its "Use length" button included, is on the screen beside the calculator.
#
# Usage: xvfb-photo-window.sh PROGRAM CATALOGUE plain|scaled STARTUP_WATCH
set -euo pipefail

program=$(realpath "$1")
catalogue=$2
mode=$3
startup_watch=$4

# shellcheck source-path=SCRIPTDIR source=harness.sh
source "$(dirname "$0")/harness.sh"

[ "$mode" = scaled ] && screen=1920x1080 || screen=1280x800
start_xvfb "${screen}x24"
screen_width=${screen%x*}
screen_height=${screen#*x}
mkdir -p "$tmp/home" "$tmp/work" "$tmp/photos"
start_openbox

make_photo() {
    convert -size 1500x1000 gradient:'#9cc8f0'-'#e8f0f8' \
        -fill '#1c1c24' -draw 'rectangle 700,300 800,900' -quality 85 "$1"
    exiv2 -M"set Exif.Image.Make Canon" -M"set Exif.Image.Model Canon EOS 300D DIGITAL" \
        -M"set Exif.Photo.FocalLength 100/1" "$1"
}
make_photo "$tmp/photos/tower.jpg"
make_photo "$tmp/photos/second.jpg"

# inner WINDOW: "x y width height" of the window's inside on the screen.
inner() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# frame WINDOW: the same with the window manager's frame (_NET_FRAME_EXTENTS) round it.
frame() {
    local x y w h l r t b
    read -r x y w h <<<"$(inner "$1")"
    read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    echo "$((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))"
}

# beside_on_screen PHOTO_WINDOW CALCULATOR: whether the photo window with its frame lies wholly
# on the screen and does not overlap the calculator's frame; says where both are.
beside_on_screen() {
    local px py pw ph cx cy cw ch
    read -r px py pw ph <<<"$(frame "$1")"
    read -r cx cy cw ch <<<"$(frame "$2")"
    echo "photo window $pw x $ph at $px,$py; calculator $cw x $ch at $cx,$cy; screen $screen"
    ((px >= 0 && py >= 0 && px + pw <= screen_width && py + ph <= screen_height)) &&
        ((px + pw <= cx || cx + cw <= px || py + ph <= cy || cy + ch <= py))
}

# placed_beside PHOTO_WINDOW CALCULATOR: waits until the photo window is beside the calculator,
# on the screen, as the window manager and the program place it in their own time.
placed_beside() {
    wait_until 30 "the photo window is not beside the calculator, on the screen" \
        beside_on_screen "$1" "$2"
}

is_active() {
    local active
    active=$(xdotool getactivewindow 2>/dev/null) || true
    echo "the active window is ${active:-none}"
    [ "$active" = "$1" ]
}

not_shown() {
    ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

inner_is() {
    local now
    now=$(inner "$1")
    echo "the photo window is at $now"
    [ "$now" = "$2" ]
}

# wait_for_end PID SECONDS: fails unless the process ends in time.
wait_for_end() {
    for _ in $(seq $(($2 * 10))); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    local shown=
    for window in $(xdotool search --onlyvisible --name 'Quorvex|\.jpg' 2>/dev/null); do
        shown+=" \"$(xdotool getwindowname "$window")\""
    done
    fail "process $1 still runs after $2 s; windows:${shown:- none}"
}

if [ "$mode" = scaled ]; then
    export QT_SCALE_FACTOR=2
    start_program "$program" "$catalogue" "$tmp/photos/tower.jpg"
    calculator=$(find_window "Quorvex 1.0.1")
    photo_window=$(find_window "tower.jpg")
    placed_beside "$photo_window" "$calculator"
    program_runs
    exit 0
fi

# activate WINDOW: makes it the active window, as a click on it would, and waits until it is.
activate() {
    for _ in $(seq 600); do
        xdotool windowactivate "$1" 2>/dev/null || true
        [ "$(xdotool getactivewindow)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "window $1 cannot be activated"
}

# open_with_dialog FILE: Ctrl+O in the calculator, the file's path pasted into the dialog once
# it has the keyboard, and Enter, until the photo window shows the file. Keys that reach a
# dialog not yet ready for them are lost, as a user's would be, so the paste is tried again (at
# most three times) while the dialog stays open without the photo opened.
open_with_dialog() {
    local name dialog
    name=$(basename "$1")
    press_in "$calculator" ctrl+o
    dialog=$(find_window "Open photo")
    # The path goes in through the clipboard, in one paste: typed key by key, a key pressed
    # as the dialog's completer pops up can be lost on a loaded machine. xclip serves the
    # clipboard until the X server ends.
    printf '%s' "$1" | xclip -selection clipboard
    for _ in 1 2 3; do
        xdotool windowactivate --sync "$dialog" 2>/dev/null || true
        wait_until 30 "the dialog does not get the keyboard" has_focus "$dialog"
        xdotool key ctrl+a ctrl+v Return
        for _ in $(seq 100); do
            xdotool search --onlyvisible --name "^${name//./\\.}\$" >/dev/null 2>&1 && return 0
            # Closed: the photo is on its way, and the caller waits for its window.
            xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable || return 0
            program_runs
            sleep 0.1
        done
    done
}

start_program "$program" "$catalogue"
calculator=$(find_window "Quorvex 1.0.1")
open_with_dialog "$tmp/photos/tower.jpg"
photo_window=$(find_window "tower.jpg")
placed_beside "$photo_window" "$calculator"
# Again with the photo window open: the dialog hands the focus back to the calculator, and the
# photo window must take it.
open_with_dialog "$tmp/photos/second.jpg"
photo_window=$(find_window "second.jpg")
wait_until 30 "after Ctrl+O the photo window is not active" is_active "$photo_window" >/dev/null

# Escape closes the photo window; the calculator stays.
activate "$photo_window"
xdotool key Escape
wait_until 30 "Escape left the photo window" not_shown '^second\.jpg$'
program_runs

# Ctrl+M brings it back; the user gives it a place and a size of their own.
press_in "$calculator" ctrl+m
photo_window=$(find_window "second.jpg")
xdotool windowsize --sync "$photo_window" 500 400
xdotool windowmove --sync "$photo_window" 700 300
chosen="700 300 500 400"
wait_until 60 "the photo window does not take the user's place and size" \
    inner_is "$photo_window" "$chosen" >/dev/null

# Closing the calculator (through the window manager, as its title bar's close does) ends the
# program.
"$(dirname "$0")/close-window.py" "$calculator"
wait_for_end "$program_pid" 60

# The next run puts the photo window where the user left it.
start_program "$program" "$catalogue" "$tmp/photos/tower.jpg"
calculator=$(find_window "Quorvex 1.0.1")
photo_window=$(find_window "tower.jpg")
wait_until 30 "the photo window is not where the user left it, $chosen" \
    inner_is "$photo_window" "$chosen" >/dev/null

# A second start with a photo, launched as a desktop launches it (its startup id in
# DESKTOP_STARTUP_ID) while the user works in another program's window, hands the photo over and
# ends; the running program shows it in the photo window, which comes forward, and ends the
# launch's startup notification, which a watcher of the root window's messages sees.
xmessage -name other -title other 'another program' &
pids+=($!)
other=$(find_window other)
activate "$other"
"$startup_watch" >"$tmp/root-events" 2>&1 &
pids+=($!)
first_pid=$program_pid
# The launch is made now: its id ends with the X server's time after the other window took the
# focus.
server_time() {
    sed -n 's/^time //p' "$tmp/root-events" | grep .
}
startup_id="launcher-4242-$(hostname)-quorvex-0_TIME$(wait_until 30 "no server time" server_time)"
(cd "$tmp/work" && exec env -u QT_QPA_PLATFORM HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/home" \
    QT_QPA_PLATFORM=xcb DESKTOP_STARTUP_ID="$startup_id" "$program" "$tmp/photos/second.jpg") \
    >"$tmp/second.log" 2>&1 &
second_pid=$!
pids+=("$second_pid")
wait_for_end "$second_pid" 60
wait "$second_pid" || fail "the second start failed: $(cat "$tmp/second.log")"
photo_window=$(find_window "second.jpg")
program_pid=$first_pid
program_runs
wait_until 30 "the handed-over photo's window did not come forward" is_active "$photo_window" \
    >/dev/null
startup_ended() {
    grep -qxF "message remove: ID=\"$startup_id\"" "$tmp/root-events" ||
        { cat "$tmp/root-events"; false; }
}
wait_until 30 "the launch's startup notification was not ended" startup_ended
calculators=$(xdotool search --onlyvisible --name '^Quorvex 1\.0\.1$' | wc -l)
[ "$calculators" = 1 ] || fail "$calculators calculators on the screen"
echo "photo window placed, activated, remembered; second start handed over and raised"
