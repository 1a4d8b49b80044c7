# Sourced by the tests that drive a program in an X server: a private work folder, the processes
# started (ended on exit), a retrying check and a private Xvfb display.
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # A private CUPS (tests/lib/private_cups.sh) goes with the rest.
    if declare -F stop_private_cups >/dev/null; then stop_private_cups; fi
    rm -rf "$work"
}
trap cleanup EXIT
# The default failure report; a test may define its own after sourcing this.
fail() {
    echo "FAIL: $*"
    tail -n 20 "$work"/*.log 2>/dev/null
    exit 1
}
# Retries a check for up to ten seconds: the machine may be busy.
eventually() {
    local _
    for _ in $(seq 50); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
    return 1
}
# Starts Xvfb on a free display and makes it the one programs use.
start_xvfb() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    pids+=($!)
    local _
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(head -1 "$work/display")"
}
# A home and runtime folder of the test's own: nothing read from or left in the user's.
use_private_home() {
    export XDG_RUNTIME_DIR="$work/runtime" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    export HOME="$work/home" && mkdir -p "$HOME"
    unset QT_QPA_PLATFORM
}
