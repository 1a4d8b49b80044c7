#!/usr/bin/env bash
# Drives the real program in a real X server: typing, dragging, saving through the dialog and
# printing on a CUPS PDF printer. Exit 77 skips when the machine lacks Xvfb or xdotool.
set -euo pipefail
bin=${MOQIAN_BIN_DIR:?}
src=${MOQIAN_SOURCE_DIR:?}
for tool in Xvfb xdotool import pdfinfo pdftoppm; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$src/tests/lib/xsession.sh"

start_xvfb
use_private_home

pdfdir="$work/pdf"
if [ "$(id -u)" -ne 0 ] && ! sudo -n true 2>/dev/null; then
    echo "SKIP: setting up the CUPS PDF printer needs root or password-less sudo"
    exit 77
fi
"$src/scripts/test-printer" "$pdfdir" >/dev/null || fail "cannot set up the CUPS PDF printer"

"$bin/moqian" >"$work/app.log" 2>&1 &
pids+=($!)
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^墨签' | head -1) || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 719 ] && [ "$HEIGHT" = 459 ] || fail "window is ${WIDTH}x$HEIGHT, not 719x459"
wx=$X
wy=$Y
click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; sleep 0.3; }
shot() { import -window root -crop "719x459+$wx+$wy" +repage "$1"; }

# Type a name into 姓名: it is drawn at once.
click 140 118
xdotool type --delay 60 '张三丰'
typed() { shot "$work/typed.png" && /usr/bin/python3 "$src/tests/e2e/check_images.py" ink "$work/typed.png"; }
eventually typed || fail "no signature drawn"

# Drag the signature 60 pixels right and 30 down: the ink follows.
read -r cx cy < <(/usr/bin/python3 "$src/tests/e2e/check_images.py" inkcentre "$work/typed.png")
xdotool mousemove $((wx + cx)) $((wy + cy)) mousedown 1
for step in 1 2 3 4 5 6; do xdotool mousemove $((wx + cx + 10 * step)) $((wy + cy + 5 * step)); sleep 0.05; done
xdotool mouseup 1
sleep 0.3
shot "$work/dragged.png"
read -r dx dy < <(/usr/bin/python3 "$src/tests/e2e/check_images.py" inkcentre "$work/dragged.png")
[ $((dx - cx)) -ge 50 ] && [ $((dx - cx)) -le 70 ] && [ $((dy - cy)) -ge 22 ] && [ $((dy - cy)) -le 38 ] ||
    fail "drag moved the ink by $((dx - cx)),$((dy - cy)), not 60,30"
[ -n "${MOQIAN_SCREENSHOT:-}" ] && cp "$work/dragged.png" "$MOQIAN_SCREENSHOT"

# Save through the dialog: the name without extension gets .bmp, and the message says so.
click 552 293
timeout 10 xdotool search --sync --onlyvisible --name '保存签名图片' >/dev/null || fail "no save dialog"
sleep 0.5
xdotool type --delay 20 "$work/saved"
xdotool key Return
eventually xdotool search --onlyvisible --name '^墨签$' || fail "no message after saving"
[ -f "$work/saved.bmp" ] || fail "nothing saved"
identify "$work/saved.bmp" | grep -Eq "BMP3? 388x261" || fail "saved file is not a 388x261 BMP"
xdotool key Return
sleep 0.3

# Two clicks on print: two one-page jobs at the canvas's size, in its colours.
click 616 282
click 616 282
for _ in $(seq 100); do [ "$(ls "$pdfdir"/*.pdf 2>/dev/null | wc -l)" -ge 2 ] && break; sleep 0.2; done
sleep 0.5
count=$(ls "$pdfdir"/*.pdf 2>/dev/null | wc -l)
[ "$count" -eq 2 ] || fail "$count printed files, not 2"
for pdf in "$pdfdir"/*.pdf; do
    pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
    [ "$pages" = 1 ] || fail "$pdf has $pages pages"
    pdftoppm -r 100 -png -singlefile "$pdf" "$work/page"
    /usr/bin/python3 "$src/tests/e2e/check_images.py" printed "$work/page.png" "$work/saved.bmp" 100 ||
        fail "printed page does not match the canvas"
done

# Without any printer the same click explains itself and prints nothing.
kill "${pids[-1]}"
wait "${pids[-1]}" 2>/dev/null || true
CUPS_SERVER="$work/no-such-socket" "$bin/moqian" >"$work/app2.log" 2>&1 &
pids+=($!)
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^墨签' | head -1) || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
wx=$X
wy=$Y
xdotool search --onlyvisible --name '^墨签$' >/dev/null && fail "a message box before printing"
click 616 282
eventually xdotool search --onlyvisible --name '^墨签$' || fail "no message box without a printer"
[ "$(ls "$pdfdir"/*.pdf | wc -l)" -eq 2 ] || fail "printed without a printer"
echo "1 passed, 0 failed"
