#!/usr/bin/env bash
# What a screen reader finds in the real program: the accessibility (AT-SPI) tree of both
# windows, read from the accessibility bus of a D-Bus session of the test's own, with the
# program on Xvfb under a window manager and a photo named on the command line. Checks the
# windows' frame role, the fields named and labelled by their captions, a red field saying why
# in its description, the photo view and the panel named, and, once an object size wider than
# the image is typed, the yellow field's reason; after a line is measured, the result line named
# by the result. The last tree read is kept in the build.
#
# Usage: atspi-tree.sh PROGRAM CATALOGUE PHOTO OUTPUT_DIR
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=own-session.sh
source "$(dirname "$0")/own-session.sh"

program=$(realpath "$1")
catalogue=$2
photo=$(realpath "$3")
output=$4
here=$(dirname "$0")
# Debian's interpreter: pyatspi is a Debian package.
python=/usr/bin/python3

# shellcheck source-path=SCRIPTDIR source=harness.sh
source "$here/harness.sh"

start_xvfb 1280x800x24
mkdir -p "$tmp/home" "$output"
start_openbox

# Qt joins the accessibility bus when an assistive technology asks for it; the test is one.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program "$program" "$catalogue" "$photo"
calculator=$(find_window "Quorvex 1.0.1")
photo_window=$(find_window "$(basename "$photo")")

# expect_tree PATTERN...: waits up to 30 s for a tree in which every extended regular expression
# matches a line, then leaves it in $output/atspi-tree.txt.
expect_tree() {
    local pattern missing
    for _ in $(seq 60); do
        program_runs
        missing=
        if "$python" "$here/atspi_tree.py" quorvex 30 >"$tmp/tree" 2>"$tmp/tree.err"; then
            for pattern in "$@"; do
                grep -qE -- "$pattern" "$tmp/tree" || { missing=$pattern; break; }
            done
            [ -z "$missing" ] && { cp "$tmp/tree" "$output/atspi-tree.txt"; return; }
        else
            missing=$(cat "$tmp/tree.err")
        fi
        sleep 0.5
    done
    cp "$tmp/tree" "$output/atspi-tree.txt" 2>/dev/null || true
    fail "the accessibility tree lacks: $missing (see $output/atspi-tree.txt)"
}

expect_tree \
    '^  frame "Quorvex 1\.0\.1"' \
    "^  frame \"$(basename "$photo" | sed 's/\./\\./g')\"" \
    '^    combo box .* labelled by "your camera"$' \
    '^    text "real foc\.length \(mm\)" -- real focal length.* labelled by "real foc\.length \(mm\)"$' \
    '^    text "object size \(m\)" -- Marked red: the value is missing, or was refused / result from calcutation' \
    '^    check box "on top \?" -- application always in the foreground \? \[focusable checked' \
    'filler "Photo" -- Drag to draw the line' \
    'text "Read from the photo"' \
    'table "Measurements"' \
    'push button "Copy CSV" -- .*\(Ctrl\+Alt\+C\)'

# A line drawn across the photo and Enter: the result line's name is the result, which the
# bridge announces as a change of name.
xdotool windowactivate --sync "$photo_window"
xdotool mousemove --window "$photo_window" 60 200 mousedown 1 \
    mousemove --window "$photo_window" 160 210 mousemove --window "$photo_window" 260 220 \
    mouseup 1
xdotool key Return
expect_tree '^        label "(size|distance) \((distance|size) known\): [0-9.,]+ m '

# An object size wider than the image turns the field yellow; its description says so.
xdotool windowactivate --sync "$calculator"
xdotool mousemove --window "$calculator" 50 146 click 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 99999
xdotool key Return
expect_tree '^    text "object size \(pixel\)" -- Doubtful: the object is wider than the whole image'
echo "accessibility tree as expected: $output/atspi-tree.txt"
