#!/usr/bin/env bash
# Opening a photo in the real program, seen from outside the process: its own X server (Xvfb)
# with a window manager (openbox), a generated photo of a dark tower against the sky with the
# camera data a camera writes, and `quorvex PHOTO` started from a fresh working folder. The photo
# window must appear titled with the file's name next to the calculator; a drag across the
# tower and Enter then write its width into the calculator. Screenshots of both windows are kept
# and must not be blank; the one of the photo window is the user guide's.
#
# Usage: xvfb-photo.sh PROGRAM CATALOGUE SCREENSHOT_DIR
set -euo pipefail

program=$(realpath "$1")
catalogue=$2
screenshots=$3

# shellcheck source-path=SCRIPTDIR source=harness.sh
source "$(dirname "$0")/harness.sh"

start_xvfb 1280x800x24
mkdir -p "$tmp/home" "$tmp/work"
start_openbox

# A 3000 x 2000 photo: sky, ground, and a tower 300 pixels wide from x = 1350 to 1649.
photo="$tmp/work/tower.jpg"
convert -size 3000x2000 gradient:'#9cc8f0'-'#e8f0f8' \
    -fill '#5a6b3a' -draw 'rectangle 0,1500 2999,1999' \
    -fill '#1c1c24' -draw 'rectangle 1350,500 1649,1600' \
    -fill '#1c1c24' -draw 'polygon 1330,500 1500,260 1670,500' -quality 90 "$photo"
exiv2 -M"set Exif.Image.Make Canon" -M"set Exif.Image.Model Canon EOS 300D DIGITAL" \
    -M"set Exif.Photo.FocalLength 100/1" -M"set Exif.Photo.SubjectDistance 60/1" "$photo"
start_program "$program" "$catalogue" "$photo"

calculator=$(find_window "Quorvex 1.0.1")
photo_window=$(find_window "tower.jpg")

# The calculator stays on top: set it beside the photo window, as a user would. The photo is
# fitted to its window: find the tower's edges on the screen in the window's own picture (the
# left part, where the photo is), once the picture is shown, then drag across the tower at
# mid-height and press Enter.
xdotool windowmove --sync "$calculator" 1030 40 || true
xdotool windowmove --sync "$photo_window" 10 40 || true
xdotool windowactivate --sync "$photo_window"
# tower_shown: whether the window's picture holds the tower; its edges in $left and $right.
tower_shown() {
    shot "$photo_window" photo-window-opened.png
    eval "$(xdotool getwindowgeometry --shell "$photo_window")"
    local row
    row=$(convert "$screenshots/photo-window-opened.png" \
        -crop "$((WIDTH * 2 / 3))x1+0+$((HEIGHT / 2))" -colorspace Gray -threshold 18% txt:- |
        awk -F'[,: ]+' '/#000000|black/ {print $1}' | sort -n)
    left=$(echo "$row" | head -n1)
    right=$(echo "$row" | tail -n1)
    [ -n "$left" ] && [ "$right" -gt "$left" ]
}
for _ in $(seq 600); do
    tower_shown && break
    program_runs
    sleep 0.1
done
tower_shown || fail "the tower is not on the screen"
screenshot "$photo_window" photo-window-opened.png
xdotool mousemove --window "$photo_window" "$left" $((HEIGHT / 2)) mousedown 1
xdotool mousemove --window "$photo_window" $(((left + right) / 2)) $((HEIGHT / 2))
xdotool mousemove --window "$photo_window" "$right" $((HEIGHT / 2)) mouseup 1
keep_picture "$calculator" before-enter
press_in "$photo_window" Return
wait_until 60 "Enter does not change the calculator" picture_changed "$calculator" before-enter \
    >/dev/null
program_runs
screenshot "$photo_window" photo-window.png
screenshot "$calculator" photo-calculator.png
echo "photo window $photo_window and calculator $calculator shown"
