#!/usr/bin/env bash
# The program's command line, run as a user runs it: --help and --version print and end with 0
# (also without any display), the toolkit's own options are still accepted, an unknown option
# or an unexpected argument prints the usage on standard error and ends with 2, and no
# argument starts the window (it runs its event loop and answers a second start). The texts are
# compared in English, and once in German, where the program's and the toolkit's translations
# both speak.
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
# PLATFORM "none" runs without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM.
check() {
    local description=$1 want_code=$2 want_out=$3 want_err=$4 platform=$5
    shift 5
    local env_args=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE LC_ALL="$language"
        XDG_RUNTIME_DIR="$tmp/runtime")
    [ "$platform" = none ] || env_args+=("QT_QPA_PLATFORM=$platform")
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

# No argument: the window starts and keeps running until it is closed; a second start with a
# photo finds it running its event loop.
start=(env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen
    "$program")
(cd "$tmp" && exec "${start[@]}") >"$tmp/out" 2>&1 &
pid=$!
pids+=("$pid")
if hands_over "$tmp/runtime" "$pid" "${start[@]}" "$tmp/photo.jpg"; then
    echo "ok: no argument starts the window"
else
    echo "FAIL: no argument: the program does not run its window: $(cat "$tmp/out")"
    echo "  a second start: $(cat "$tmp/second.log" 2>/dev/null)"
    failures=$((failures + 1))
fi
exit $((failures > 0))
