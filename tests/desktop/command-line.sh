#!/usr/bin/env bash
# The program's command line, run as a user runs it: --help and --version print and end with 0
# (also without any display), the toolkit's own options are still accepted, an unknown option
# or an unexpected argument prints the usage on standard error and ends with 2, no display ends
# with a message and 3, the photo a start hands to the running program is the one named (after
# "--" any name, in any bytes), and no argument starts the window (it runs its event loop and
# answers a second start). The texts are compared in English, and once in German, where the
# program's and the toolkit's translations both speak.
#
# Usage: command-line.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
# shellcheck source-path=SCRIPTDIR source=harness.sh
source "$(dirname "$0")/harness.sh"
mkdir -m 700 "$tmp/runtime"
failures=0
# The language every check runs in; one check below changes it.
language=C.UTF-8

# matches FILE PATTERN: the file holds a line that matches the extended regular expression, or
# is empty for the pattern "nothing".
matches() {
    if [ "$2" = nothing ]; then [ ! -s "$1" ]; else grep -qE -- "$2" "$1"; fi
}

# check DESCRIPTION EXIT_CODE STDOUT_PATTERN STDERR_PATTERN PLATFORM ARGUMENT...
# PLATFORM "none" runs without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM; "display=:N" with
# only DISPLAY set to :N.
check() {
    local description=$1 want_code=$2 want_out=$3 want_err=$4 platform=$5
    shift 5
    local env_args=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE LC_ALL="$language"
        XDG_RUNTIME_DIR="$tmp/runtime")
    case $platform in
    none) ;;
    display=*) env_args+=("DISPLAY=${platform#display=}") ;;
    *) env_args+=("QT_QPA_PLATFORM=$platform") ;;
    esac
    local code=0
    (cd "$tmp" && env "${env_args[@]}" timeout 60 "$program" "$@") \
        >"$tmp/out" 2>"$tmp/err" </dev/null || code=$?
    if [ "$code" != "$want_code" ] || ! matches "$tmp/out" "$want_out" ||
        ! matches "$tmp/err" "$want_err"; then
        echo "FAIL: $description: quorvex $*: exit $code (expected $want_code)"
        echo "  stdout: $(head -c 400 "$tmp/out")"
        echo "  stderr: $(head -c 400 "$tmp/err")"
        failures=$((failures + 1))
    else
        echo "ok: $description"
    fi
}

check "version" 0 '^Quorvex 1\.0\.1$' nothing none --version
check "short version" 0 '^Quorvex 1\.0\.1$' nothing none -v
check "help" 0 'Usage: .*quorvex \[options\]' nothing none --help
check "help lists the version option" 0 '--version' nothing none -h
check "toolkit options stay accepted" 0 '^Quorvex 1\.0\.1$' nothing offscreen -style fusion --version
check "unknown option" 2 nothing "Unknown option 'bogus'" offscreen --bogus
check "unknown option shows the usage" 2 nothing 'Usage: ' offscreen -x
check "no help beyond --help" 2 nothing "Unknown option 'help-all'" offscreen --help-all
check "help names the photo argument" 0 'quorvex \[options\] \[photo\]' nothing none --help
check "a second photo is unexpected" 2 nothing "Unexpected argument 'b.jpg'" offscreen a.jpg b.jpg
language=de_DE.UTF-8
check "help in German" 0 'Aufruf: .*quorvex \[Optionen\] \[Foto\]' nothing none --help
check "an unexpected argument in German" 2 nothing 'Unerwartetes Argument „b.jpg“' offscreen a.jpg b.jpg
language=C.UTF-8

# No display: a message of the program's own and its exit code 3, not the toolkit's abort; also
# with a DISPLAY where no X server answers (a number with no socket).
check "no display" 3 nothing 'Quorvex: no display to show the window on' none
free_display=90
while [ -e "/tmp/.X11-unix/X$free_display" ] || [ -e "/tmp/.X$free_display-lock" ]; do
    free_display=$((free_display + 1))
done
check "a display that does not answer" 3 nothing 'Quorvex: no display to show the window on' \
    "display=:$free_display"

# handed ARGUMENT...: starts the program with the arguments while a stand-in for the running
# program listens on the hand-over socket, and writes the path it was handed, as bytes, to
# $tmp/handed. The stand-in answers as the running program does, so the start ends with 0.
handed() {
    rm -f "$tmp/handed" "$tmp/runtime/quorvex-"
    coproc stand_in {
        exec python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(1)
server.settimeout(60)
print("listening", flush=True)
client, _ = server.accept()
# The path after its length (three bytes) and a byte that says what follows it.
message = b""
while len(message) < 4 or len(message) < 4 + int.from_bytes(message[:3], "little"):
    chunk = client.recv(65536)
    if not chunk:
        break
    message += chunk
open(sys.argv[2], "wb").write(message[4 : 4 + int.from_bytes(message[:3], "little")])
client.sendall(b"ok\n")
' "$tmp/runtime/quorvex-" "$tmp/handed"
    }
    # Bash forgets a co-process's variables once it has ended.
    local stand_in_pid=$stand_in_PID ready
    read -r ready <&"${stand_in[0]}"
    local code=0
    (cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL="$language" XDG_RUNTIME_DIR="$tmp/runtime" \
        QT_QPA_PLATFORM=offscreen timeout 60 "$program" "$@") >"$tmp/out" 2>&1 </dev/null || code=$?
    wait "$stand_in_pid" 2>/dev/null || true
    [ "$code" = 0 ] || echo "  the start ended with $code: $(head -c 400 "$tmp/out")"
}

# check_handed DESCRIPTION PATH ARGUMENT...: the start hands exactly PATH's bytes over.
check_handed() {
    local description=$1 want=$2
    shift 2
    handed "$@"
    if [ -f "$tmp/handed" ] && [ "$(cat "$tmp/handed")" = "$want" ]; then
        echo "ok: $description"
    else
        echo "FAIL: $description: quorvex $*: handed '$(cat "$tmp/handed" 2>/dev/null)', expected '$want'"
        failures=$((failures + 1))
    fi
}

# A photo named like one of the toolkit's options is a photo after "--", as the desktop file's
# Exec line writes it; a name that is not UTF-8 (Latin-1 "café") keeps its bytes.
for option in -platform -style -reverse; do
    check_handed "a photo named $option after --" "$tmp/$option" -- "$option"
done
check_handed "the toolkit's options before -- still count" "$tmp/-reverse" -style fusion -- -reverse
latin1=$'caf\xe9.jpg'
check_handed "a photo whose name is not UTF-8" "$tmp/$latin1" "$latin1"
check_handed "a name that is not UTF-8 after --" "$tmp/$latin1" -- "$latin1"
exec_line=$(sed -n 's/^Exec=//p' "$(dirname "$0")/../../data/org.quorvex.Quorvex.desktop")
if [ "$exec_line" = "quorvex -- %f" ]; then
    echo "ok: the desktop file hands its file after --"
else
    echo "FAIL: the desktop file's Exec line is '$exec_line', not 'quorvex -- %f'"
    failures=$((failures + 1))
fi

# No argument: the window starts and keeps running until it is closed; a second start with a
# photo finds it running its event loop. A runtime folder of its own: the stand-in's socket
# left in the other would be taken for the program's.
mkdir -m 700 "$tmp/window-runtime"
start=(env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$tmp/window-runtime"
    QT_QPA_PLATFORM=offscreen "$program")
(cd "$tmp" && exec "${start[@]}") >"$tmp/out" 2>&1 &
pid=$!
pids+=("$pid")
if hands_over "$tmp/window-runtime" "$pid" "${start[@]}" "$tmp/photo.jpg"; then
    echo "ok: no argument starts the window"
else
    echo "FAIL: no argument: the program does not run its window: $(cat "$tmp/out")"
    echo "  a second start: $(cat "$tmp/second.log" 2>/dev/null)"
    failures=$((failures + 1))
fi
exit $((failures > 0))
