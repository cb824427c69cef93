#!/usr/bin/env bash
# Five starts of the program, each with a photo of its own, let go at the same moment in a real
# X server: they agree on one program. Four hand their photo over and end, one stays with a
# single calculator window, opens every photo (each start's file opened by that one program, as
# strace sees it) and shows the photo opened last in its photo window. Then a start while the
# program's first box is still open (it found no catalogue): its photo opens all the same.
#
# Usage: simultaneous-starts.sh PROGRAM CATALOGUE PHOTO
set -euo pipefail

program=$(realpath "$1")
catalogue=$2
photo=$3
count=5

# shellcheck source-path=SCRIPTDIR source=harness.sh
source "$(dirname "$0")/harness.sh"

start_xvfb 1280x800x24
mkdir -p "$tmp/work" "$tmp/home" "$tmp/photos"
# The home doubles as the runtime folder, which must be the user's alone.
chmod 700 "$tmp/home"
cp "$catalogue" "$tmp/work/cameras.txt"
for i in $(seq "$count"); do
    cp "$photo" "$tmp/photos/photo$i.jpg"
done

# strace follows each program's main thread alone, which opens the photos: no other thread's
# call splits its lines.
# Each start waits at the line (a pipe it reads) until the pipe's end: then all go at once.
mkfifo "$tmp/line"
starts=()
for i in $(seq "$count"); do
    (
        exec 3<"$tmp/line"
        read -r _ <&3 || true
        exec 3<&-
        cd "$tmp/work"
        exec env -u QT_QPA_PLATFORM HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/home" \
            QT_QPA_PLATFORM=xcb strace -qq -e trace=openat -e signal=none \
            -o "$tmp/trace.$i" "$program" "$tmp/photos/photo$i.jpg"
    ) >"$tmp/start.$i.log" 2>&1 &
    starts+=($!)
    pids+=($!)
done
exec 4>"$tmp/line"

all_at_the_line() {
    local pid
    for pid in "${starts[@]}"; do
        [ "$(readlink "/proc/$pid/fd/3" 2>/dev/null)" = "$tmp/line" ] || return 1
    done
}
wait_until 30 "the starts did not reach the line" all_at_the_line
exec 4>&-

running() {
    local i
    for i in $(seq "$count"); do
        ! kill -0 "${starts[i - 1]}" 2>/dev/null || echo "$i"
    done
}
one_runs() {
    local left
    left=$(running)
    [ "$(echo "$left" | grep -c .)" -le 1 ] || {
        echo "starts still running: $(echo "$left" | tr '\n' ' ')"
        return 1
    }
}
wait_until 60 "the starts did not agree on one program" one_runs
survivor=$(running)
[ -n "$survivor" ] || fail "no program runs: $(cat "$tmp"/start.*.log)"
program_pid=${starts[survivor - 1]}
ln -s "start.$survivor.log" "$tmp/program.log"
for i in $(seq "$count"); do
    [ "$i" = "$survivor" ] && continue
    wait "${starts[i - 1]}" || fail "start $i failed: $(cat "$tmp/start.$i.log")"
done

# The photos the running program has opened, in order.
opened() {
    grep -o 'photo[0-9]*\.jpg", O_RDONLY[^)]*) = [0-9]' "$tmp/trace.$survivor" |
        sed 's/".*//' | awk '!seen[$0]++'
}
every_photo_opened() {
    local got
    got=$(opened | grep -c .)
    [ "$got" -eq "$count" ] || {
        echo "opened $got: $(opened | tr '\n' ' ')"
        return 1
    }
}
wait_until 60 "the running program did not open every photo" every_photo_opened

calculators=$(xdotool search --onlyvisible --name '^Quorvex ' 2>/dev/null | grep -c . || true)
[ "$calculators" -eq 1 ] || fail "$calculators calculator windows"
last=$(opened | tail -n1)
find_window "$last" >/dev/null
echo "$count simultaneous starts: one program (start $survivor) opened $(opened | tr '\n' ' ')"

# A program that found no catalogue shows its box before its window, in an event loop of the
# box's own; a start meanwhile hands its photo over, and once the box is closed the program
# shows that photo. The program is a copy beside the build's helper, without the catalogue the
# build keeps beside it.
for child in $(ps -o pid= --ppid "$program_pid"); do
    kill "$child" # the program under strace; strace ends with it
done
wait "$program_pid" 2>/dev/null || true
mkdir -p "$tmp/bare" "$tmp/home2" "$tmp/copy/bin"
chmod 700 "$tmp/home2"
cp "$program" "$tmp/copy/bin/"
ln -s "$(dirname "$program")/../lib" "$tmp/copy/lib"
bare=(env -u QT_QPA_PLATFORM HOME="$tmp/home2" XDG_RUNTIME_DIR="$tmp/home2" QT_QPA_PLATFORM=xcb
    "$tmp/copy/bin/$(basename "$program")")
(cd "$tmp/bare" && exec "${bare[@]}") >"$tmp/bare.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
ln -sf "bare.log" "$tmp/program.log"
box=$(find_window "Quorvex 1.0.1")
xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
    fail "the first window is not the box: $(xprop -id "$box" _NET_WM_WINDOW_TYPE)"
(cd "$tmp/bare" && exec timeout 60 "${bare[@]}" "$tmp/photos/photo1.jpg") >"$tmp/late.log" 2>&1 ||
    fail "the start during the box did not hand its photo over: $(cat "$tmp/late.log")"
xdotool windowfocus --sync "$box" key Return
find_window "photo1.jpg" >/dev/null
echo "a photo handed over while the first box was open is shown once it is closed"
