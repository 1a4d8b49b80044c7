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
export XDG_RUNTIME_DIR="$work/runtime" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export HOME="$work/home" && mkdir -p "$HOME"
unset QT_QPA_PLATFORM

# Twice: the first start paints the skin and keeps it, the second reads it back.
for cache in cold warm; do
    mkdir "$work/$cache"
    dbus-run-session -- "$bin/moqian-startup-race" --runs 1 --frames "$work/$cache" \
        "$bin/moqian" "$bin/moqian-bare-window" >"$work/race.log" 2>&1 || fail "race failed"
done
grep -q '^  ratio ' "$work/race.log" || fail "no ratio printed"

"$bin/moqian" >"$work/app.log" 2>&1 &
pids+=($!)
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^墨签' | head -1) || fail "no window"
sleep 1
import -window "$wid" "$work/settled.png"
for cache in cold warm; do
    differing=$(compare -metric AE "$work/$cache/moqian.ppm" "$work/settled.png" null: 2>&1) || true
    [ "$differing" = 0 ] || fail "first frame ($cache) differs from the settled window in $differing pixels"
done
echo "PASS"
