#!/usr/bin/env bash
# Drives the deployed moqian.exe under Wine in a real X server: the window opens at 719x459,
# typing a name draws what moqian-render.exe draws, and the save dialog takes a Windows
# path (drive letter, backslashes, a dot in a folder name) and writes a real BMP.
# Exit 77 skips when the machine lacks Xvfb or xdotool.
set -euo pipefail
wine_run=${MOQIAN_WINE_RUN:?}
app=${MOQIAN_APP_DIR:?}
src=${MOQIAN_SOURCE_DIR:?}
for tool in Xvfb xdotool xclip import identify winepath; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -f "$app/moqian.exe" ] || { echo "FAIL: no $app/moqian.exe (build the packages target)"; exit 1; }
source "$src/tests/lib/xsession.sh"
fail() {
    echo "FAIL: $*"
    # The last look at the window, to see what went wrong.
    [ -n "${MOQIAN_SCREENSHOT:-}" ] && [ -f "$work/typed.png" ] &&
        cp "$work/typed.png" "${MOQIAN_SCREENSHOT%.png}-failed.png"
    tail -n 20 "$work"/*.log 2>/dev/null
    exit 1
}
export MOQIAN_WINE_DEPLOYED=1
win() { "$wine_run" winepath -w "$1" 2>/dev/null; }

start_xvfb
unset QT_QPA_PLATFORM

"$wine_run" "$app/moqian.exe" >"$work/app.log" 2>&1 &
pids+=($!)
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^墨签' | head -1) || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 719 ] && [ "$HEIGHT" = 459 ] || fail "window is ${WIDTH}x$HEIGHT, not 719x459"
wx=$X
wy=$Y
# X delivers a client's events in order, so what follows a click reaches the window after it.
click() { xdotool mousemove --sync $((wx + $1)) $((wy + $2)) click 1; }
shot() { import -window root -crop "719x459+$wx+$wy" +repage "$1"; }

# Type 张三丰 into 姓名. Wine reads the key map xdotool changes for each character one key late,
# so a first character is typed and taken back before the name.
click 140 118
xdotool key --delay 300 U5F20 BackSpace U5F20 U4E09 U4E30
"$wine_run" "$app/moqian-render.exe" --cn 张三丰 -o "$(win "$work/expected.png")" >/dev/null ||
    fail "moqian-render.exe failed"
typed() {
    shot "$work/typed.png" &&
        /usr/bin/python3 "$src/tests/windows/compare.py" canvas "$work/typed.png" "$work/expected.png"
}
eventually typed || fail "the canvas does not show 张三丰 as moqian-render.exe draws it"
[ -n "${MOQIAN_SCREENSHOT:-}" ] && cp "$work/typed.png" "$MOQIAN_SCREENSHOT"

# Save through the dialog into a folder with a dot in its name, typed the Windows way.
mkdir -p "$work/v1.0"
click 552 293
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '保存签名图片' | head -1) ||
    fail "no save dialog"
# Under a busy Wine the dialog takes a while to take keys: the path is typed, unhurried, until
# the file name box reads it back whole (selected and copied to the clipboard), then confirmed.
path="$(win "$work/v1.0")\\saved"
typed_path() {
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key End shift+Home BackSpace
    xdotool type --delay 60 "$path"
    xdotool key End shift+Home ctrl+c
    [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$path" ]
}
eventually typed_path || fail "the save dialog does not take the path typed into it"
xdotool key Return
eventually xdotool search --onlyvisible --name '^墨签$' || fail "no message after saving"
# No extension typed: the first type offered, PNG.
[ -f "$work/v1.0/saved.png" ] || fail "nothing saved as $work/v1.0/saved.png: $(ls -R "$work/v1.0")"
identify "$work/v1.0/saved.png" | grep -Eq "PNG 388x261" || fail "saved file is not a 388x261 PNG"
/usr/bin/python3 "$src/tests/windows/compare.py" alike "$work/v1.0/saved.png" "$work/expected.png" ||
    fail "the saved PNG is not the drawn signature"
xdotool key Return
echo "1 passed, 0 failed"
