#!/usr/bin/env bash
# Types a name the way Chinese users do, through IBus with the libpinyin engine: what is typed
# shows in 姓名 as preedit without reaching the canvas, and the chosen hanzi are committed and drawn.
# Exit 77 skips only when no D-Bus session bus can be started.
set -euo pipefail
bin=${MOQIAN_BIN_DIR:?}
src=${MOQIAN_SOURCE_DIR:?}
for tool in Xvfb xdotool import xclip dbus-daemon ibus ibus-daemon \
    /usr/libexec/ibus-engine-libpinyin /usr/libexec/ibus-memconf; do
    command -v "$tool" >/dev/null ||
        { echo "FAIL: $tool is not installed (TEST_PACKAGES in scripts/packages.sh)"; exit 1; }
done
source "$src/tests/lib/xsession.sh"
check() { /usr/bin/python3 "$src/tests/e2e/check_images.py" "$@"; }
# The buses run in process groups of their own, so the helpers they spawn (engine, config,
# portal) end with them.
groups=()
stop_groups() {
    local g _
    for g in "${groups[@]}"; do kill -- -"$g" 2>/dev/null || true; done
    for g in "${groups[@]}"; do
        for _ in $(seq 50); do
            ps -e -o pgid=,stat= | awk -v g="$g" '$1 == g && $2 !~ /^Z/ {found = 1} END {exit !found}' ||
                break
            sleep 0.1
        done
    done
}
trap 'stop_groups; cleanup' EXIT

start_xvfb
use_private_home
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
# No dconf service and no accessibility bus: settings live in memory, nothing else is spawned.
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1

# A private session bus; IBus announces itself on it.
setsid dbus-daemon --session --nofork --nopidfile --address="unix:path=$XDG_RUNTIME_DIR/bus" \
    --print-address=4 4>"$work/bus" 2>"$work/dbus.log" &
groups+=($!)
for _ in $(seq 100); do
    [ -s "$work/bus" ] || ! kill -0 "${groups[-1]}" 2>/dev/null && break
    sleep 0.1
done
if ! [ -s "$work/bus" ] || ! kill -0 "${groups[-1]}" 2>/dev/null; then
    echo "SKIP: no D-Bus session bus can be started: $(head -c 300 "$work/dbus.log")"
    exit 77
fi
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

# IBus without a panel (the preedit shows inside the box) and with its in-memory config, which
# the libpinyin engine needs before it takes keys.
setsid ibus-daemon --panel=disable --emoji-extension=disable --config=/usr/libexec/ibus-memconf \
    >"$work/ibus.log" 2>&1 &
groups+=($!)
# Setting the engine exits 1 even when it succeeds, so what counts is the engine IBus reports.
engine() { timeout 20 ibus engine 2>/dev/null || true; }
for _ in $(seq 60); do
    [ "$(engine)" = libpinyin ] && break
    timeout 20 ibus engine libpinyin >/dev/null 2>&1 || true
    sleep 0.5
done
[ "$(engine)" = libpinyin ] || fail "IBus does not switch to the libpinyin engine"

QT_IM_MODULE=ibus "$bin/moqian" >"$work/app.log" 2>&1 &
pids+=($!)
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^墨签' | head -1) || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
wx=$X
wy=$Y
shot() { import -window root -crop "719x459+$wx+$wy" +repage "$1"; }
# The window as raw pixels, to see when it stops changing.
pixels() { import -window root -crop "719x459+$wx+$wy" +repage -depth 8 "rgb:$1"; }
settled() { pixels "$work/before.rgb" && pixels "$work/after.rgb" && cmp -s "$work/before.rgb" "$work/after.rgb"; }
# Whatever 姓名 holds, read through the clipboard (Ctrl+A, Ctrl+C); read again until it holds
# what is wanted, since the copy reaches the clipboard a moment later.
read_name() {
    xdotool key ctrl+a ctrl+c
    timeout 5 xclip -o -selection clipboard >"$work/name.txt"
}

xdotool mousemove --sync $((wx + 140)) $((wy + 118)) click 1
# Once the window is drawn and still, its canvas is blank and 姓名 empty.
eventually settled || fail "the window keeps changing before typing"
shot "$work/empty.png"
check blank "$work/empty.png" || fail "ink on the canvas before typing"
check boxtext "$work/empty.png" && fail "text in 姓名 before typing"

# The engine's guess at zhangsan shows in the box as preedit ...
xdotool type --delay 150 zhangsan
preedit() { shot "$work/preedit.png" && check boxtext "$work/preedit.png"; }
eventually preedit || fail "no preedit in 姓名 after typing zhangsan"
# ... and stays off the canvas while it is not committed: once every key has been taken and the
# window is still, the canvas is blank and the preedit still there.
eventually settled || fail "the window keeps changing after typing zhangsan"
shot "$work/waiting.png"
check blank "$work/waiting.png" ||
    fail "ink on the canvas before a candidate was chosen (preedit drawn, or keys bypassed IBus)"
check boxtext "$work/waiting.png" || fail "the preedit vanished without a candidate chosen"

# The first candidate (Space) commits hanzi into the box, and the canvas draws them.
xdotool key space
drawn() { shot "$work/committed.png" && check ink "$work/committed.png"; }
eventually drawn || fail "nothing drawn after choosing a candidate"
hanzi() {
    read_name && /usr/bin/python3 -c 'import re, sys
sys.exit(not re.fullmatch("[\u4e00-\u9fff]{2}", open(sys.argv[1], encoding="utf-8").read()))' \
        "$work/name.txt"
}
eventually hanzi || fail "姓名 holds '$(cat "$work/name.txt" 2>/dev/null)', not two hanzi"
xdotool key End
name=$(cat "$work/name.txt")
echo "committed $name"
# The canvas shows exactly the committed name, as the renderer draws it with the same defaults.
QT_QPA_PLATFORM=offscreen "$bin/moqian-render" --cn "$name" -o "$work/expected.png" >/dev/null ||
    fail "moqian-render cannot draw $name"
same() { shot "$work/committed.png" && check same "$work/committed.png" "$work/expected.png"; }
eventually same || fail "the canvas does not show $name as moqian-render draws it"

if [ -n "${MOQIAN_SCREENSHOT:-}" ]; then
    cp "$work/preedit.png" "${MOQIAN_SCREENSHOT%.png}-preedit.png"
    cp "$work/committed.png" "$MOQIAN_SCREENSHOT"
fi
echo "1 passed, 0 failed"
