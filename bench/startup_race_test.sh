#!/usr/bin/env bash
# The start-up race times the real program's first full frame, and that frame is the finished
# window: the same pixels as the window once it has settled. Exit 77 skips without Xvfb.
set -euo pipefail
bin=${MOQIAN_BIN_DIR:?}
src=${MOQIAN_SOURCE_DIR:?}
for tool in Xvfb xdotool import compare dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$src/tests/lib/xsession.sh"
start_xvfb
use_private_home

pictures="$HOME/.cache/moqian/pictures"
race() {
    mkdir "$work/$1"
    dbus-run-session -- "$bin/moqian-startup-race" --runs 1 --frames "$work/$1" \
        "$bin/moqian" "$bin/moqian-bare-window" >"$work/race.log" 2>&1 || fail "race failed"
    grep -q '^  ratio ' "$work/race.log" || fail "no ratio printed"
}
# A screenshot of the window one second after it appeared.
settle() {
    "$bin/moqian" >"$work/app.log" 2>&1 &
    local pid=$!
    pids+=($pid)
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^墨签' | head -1) || fail "no window"
    sleep 1
    import -window "$wid" "$work/$1.png"
    kill "$pid"
    wait "$pid" || true
}

# Cold: nothing can be kept (a file stands where the folder would be), so all is painted.
mkdir -p "$(dirname "$pictures")" && touch "$pictures"
race cold
rm "$pictures"
# The settled window, which keeps the skin and, whole, itself.
settle settled
ls "$pictures"/window-* >/dev/null 2>&1 || fail "the settled window was not kept"
# Warm: the first frame is the kept window, and the controls built over it change no pixel.
race warm
settle settled-warm
for shot in "$work/cold/moqian.ppm" "$work/warm/moqian.ppm" "$work/settled-warm.png"; do
    differing=$(compare -metric AE "$shot" "$work/settled.png" null: 2>&1) || true
    [ "$differing" = 0 ] || fail "$(basename "$shot") differs from the settled window in $differing pixels"
done
echo "PASS"
