#!/usr/bin/env bash
# The start-up race times the real program's first full frame, and that frame is the finished
# window: the same pixels as the window once it has settled, whether the skin and icon are painted
# (nothing kept yet) or read back. Exit 77 skips without Xvfb.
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
    dbus-run-session -- "$bin/moqian-startup-race" --runs 1 --frames "$work/$1" "$bin/moqian" \
        "$bin/moqian-plain-window" "$bin/moqian-bare-window" >"$work/race.log" 2>&1 ||
        fail "race failed"
    grep -q '^  ratio moqian/moqian-plain-window ' "$work/race.log" || fail "no ratio printed"
}
# Whether the window shows what it showed at the last look; takes a new look either way.
unchanged() {
    import -window "$wid" "$work/look.png" || return 1
    local differing
    differing=$(compare -metric AE "$work/look.png" "$work/$shot.png" null: 2>&1) || true
    mv "$work/look.png" "$work/$shot.png"
    [ "$differing" = 0 ]
}
# A screenshot of the window once two looks in a row show the same pixels.
settle() {
    shot=$1
    "$bin/moqian" >"$work/app.log" 2>&1 &
    local pid=$!
    pids+=($pid)
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^墨签' | head -1) || fail "no window"
    import -window "$wid" "$work/$shot.png"
    eventually unchanged || fail "the window kept changing"
    kill "$pid"
    wait "$pid" || true
}

# Cold: nothing can be kept (a file stands where the folder would be), so all is painted.
mkdir -p "$(dirname "$pictures")" && touch "$pictures"
race cold
rm "$pictures"
# The settled window, which keeps its skin and icon, and nothing else.
settle settled
ls "$pictures"/skin-* >/dev/null 2>&1 || fail "the skin was not kept"
unexpected=$(ls "$pictures" | grep -Ev '^(skin|icon)-' || true)
[ -z "$unexpected" ] || fail "the cache holds more than the skin and icon: $unexpected"
# Warm: the skin and icon read back draw the same first frame.
race warm
settle settled-warm
for shot in "$work/cold/moqian.ppm" "$work/warm/moqian.ppm" "$work/settled-warm.png"; do
    differing=$(compare -metric AE "$shot" "$work/settled.png" null: 2>&1) || true
    [ "$differing" = 0 ] || fail "$(basename "$shot") differs from the settled window in $differing pixels"
done
echo "PASS"
