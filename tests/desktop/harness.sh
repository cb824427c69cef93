# shellcheck shell=bash
# What the tests that look at the program from outside share. Sourced by them. Gives a temporary
# folder ($tmp) removed on exit with every process recorded in $pids, an Xvfb on a display it
# picks itself (DISPLAY), the program started from a working folder, the search for its windows
# by title, and screenshots that must not be blank.

tmp=$(mktemp -d)
pids=()
xvfb_pid=
program_pid=
cleanup() {
    local status=$?
    local i child
    # Latest first: the program before its window manager and X server. Children first: a
    # stopped strace leaves the program it traces running.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        for child in $(ps -o pid= --ppid "${pids[i]}" 2>/dev/null); do
            kill "$child" 2>/dev/null || true
        done
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$tmp"
    exit "$status"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_until SECONDS WHAT COMMAND...: runs COMMAND every 0.1 s until it succeeds, and fails with
# WHAT and COMMAND's last output when it has not within SECONDS; on success COMMAND's output is
# passed on. What a window manager or the program does in its own time is waited for, never
# given a fixed time.
wait_until() {
    local seconds=$1 what=$2 last=
    shift 2
    for _ in $(seq $((seconds * 10))); do
        if last=$("$@"); then
            [ -z "$last" ] || echo "$last"
            return 0
        fi
        sleep 0.1
    done
    fail "$what (not within $seconds s)${last:+: $last}"
}

# start_xvfb WIDTHxHEIGHTxDEPTH. Xvfb writes the number of the free display it took to the
# descriptor given. Without -noreset it starts itself afresh whenever its last client leaves
# (here the check with xdpyinfo), and a program connecting in that moment is refused.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$tmp/display" \
        2>"$tmp/xvfb.log" &
    xvfb_pid=$!
    pids+=("$xvfb_pid")
    for _ in $(seq 600); do
        [ -s "$tmp/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
        sleep 0.1
    done
    [ -s "$tmp/display" ] || fail "Xvfb gave no display number: $(cat "$tmp/xvfb.log")"
    DISPLAY=":$(head -n1 "$tmp/display")"
    export DISPLAY
    xdpyinfo >/dev/null 2>&1 || fail "no connection to Xvfb on $DISPLAY"
}

# start_openbox: the window manager, waited for until it manages the screen (it names itself on
# the root window): a window mapped while it is still starting may never be mapped at all.
start_openbox() {
    mkdir -p "$tmp/home"
    HOME="$tmp/home" openbox >"$tmp/openbox.log" 2>&1 &
    pids+=($!)
    wait_until 30 "openbox does not manage the screen" openbox_ready
}

openbox_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Whether the X server still ran when the program ended, for the failure message.
xvfb_state() {
    kill -0 "$xvfb_pid" 2>/dev/null && echo "Xvfb on $DISPLAY still runs" ||
        echo "Xvfb on $DISPLAY has ended"
}

# start_program PROGRAM CATALOGUE [ARGUMENT...]: the program in a fresh working folder
# ($tmp/work) that holds the catalogue as cameras.txt, with a home of its own, on the xcb
# platform whatever the caller's environment says.
start_program() {
    local program=$1 catalogue=$2
    shift 2
    mkdir -p "$tmp/work" "$tmp/home"
    # The home doubles as the runtime folder, which must be the user's alone.
    chmod 700 "$tmp/home"
    cp "$catalogue" "$tmp/work/cameras.txt"
    (cd "$tmp/work" && exec env -u QT_QPA_PLATFORM HOME="$tmp/home" \
        XDG_RUNTIME_DIR="$tmp/home" QT_QPA_PLATFORM=xcb "$program" "$@") \
        >"$tmp/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
}

program_runs() {
    kill -0 "$program_pid" 2>/dev/null ||
        fail "the program ended ($(xvfb_state)): $(cat "$tmp/program.log")"
}

# hands_over RUNTIME PID COMMAND...: whether the program PID runs its event loop, its window
# made: COMMAND, a second start with a photo, hands the photo to it over its socket in the
# runtime folder RUNTIME and ends with 0 once the running program has taken it, which it does
# from its event loop. The second start waits (up to 60 s) for the socket, which the first makes
# before its window: started earlier, it would be a program of its own. RUNTIME holds no other
# program's socket. Its output is in $tmp/second.log.
hands_over() {
    local runtime=$1 pid=$2 socket=
    shift 2
    for _ in $(seq 600); do
        for socket in "$runtime"/quorvex-*; do
            [ -S "$socket" ] && break 2
        done
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    [ -S "$socket" ] && timeout 60 "$@" >"$tmp/second.log" 2>&1 && kill -0 "$pid" 2>/dev/null
}

has_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# press_in WINDOW KEY...: the keys pressed as a user presses them, once WINDOW is active and has
# the keyboard. They go through the X server's input like a keyboard's, so the program sees the
# window's focus before them; keys sent to a window directly can arrive before its activation,
# and a shortcut of the window then finds it inactive and ignores them.
press_in() {
    local window=$1
    shift
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    wait_until 60 "window $window does not get the keyboard" has_focus "$window"
    xdotool key "$@"
}

# find_window TITLE: the id of the program's visible window with exactly that title, waited
# for up to 60 s.
find_window() {
    local title=$1 window=
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null |
            head -n1) || true
        [ -n "$window" ] && break
        program_runs
        sleep 0.1
    done
    [ -n "$window" ] || fail "no visible window titled \"$title\" in 60 s: $(cat "$tmp/program.log")"
    echo "$window"
}

# keep_picture WINDOW NAME: the window's picture as it is now, kept for picture_changed.
keep_picture() {
    xwd -silent -id "$1" >"$tmp/$2.xwd"
}

# picture_changed WINDOW NAME: whether the window's picture differs from the one kept as NAME
# in more pixels than a blinking text cursor turns: what the program drew after an input shows
# that it has taken it, however long that took.
picture_changed() {
    local differing
    xwd -silent -id "$1" >"$tmp/now.xwd"
    differing=$(compare -metric AE "xwd:$tmp/$2.xwd" "xwd:$tmp/now.xwd" null: 2>&1) || true
    echo "$differing pixels changed"
    awk -v changed="$differing" 'BEGIN { exit !(changed + 0 > 40) }'

}

# shot WINDOW FILE: the window's picture as FILE in the caller's $screenshots folder.
shot() {
    : "${screenshots:?the folder for screenshots}"
    mkdir -p "$screenshots"
    xwd -silent -id "$1" >"$tmp/shot.xwd"
    convert "xwd:$tmp/shot.xwd" "$screenshots/$2"
}

# screenshot WINDOW FILE: keeps the window's picture as FILE in the caller's $screenshots
# folder, once it is drawn; a window that stays blank, of one colour, fails.
screenshot() {
    wait_until 60 "$2 stays blank" drawn "$1" "$2" >/dev/null
    echo "$screenshots/$2: $(identify -format '%wx%h' "$screenshots/$2"), $(colours "$2") colours"
}

colours() {
    convert "$screenshots/$1" -format %k info:
}

drawn() {
    shot "$1" "$2"
    local count
    count=$(colours "$2")
    echo "$count colour(s)"
    [ "$count" -gt 1 ]
}
