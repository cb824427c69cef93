# shellcheck shell=bash
# Sourced first by the tests that read the accessibility bus: runs the test once more inside a
# D-Bus session of its own, whose runtime folder is the test's own too, so that the
# accessibility bus puts its socket where no other test's session can take it away; the folder
# goes when the test ends.
if [ -z "${QUORVEX_OWN_SESSION:-}" ]; then
    session_runtime=$(mktemp -d)
    session_status=0
    env QUORVEX_OWN_SESSION=1 XDG_RUNTIME_DIR="$session_runtime" dbus-run-session -- "$0" "$@" ||
        session_status=$?
    rm -rf "$session_runtime"
    exit "$session_status"
fi
