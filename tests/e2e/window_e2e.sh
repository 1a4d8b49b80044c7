#!/usr/bin/env bash
# Drives the real program in a real X server: typing, dragging, saving through the dialog and
# printing on a PDF printer of a private CUPS (tests/lib/private_cups.sh), which leaves the
# machine's printers alone. Exit 77 skips when the machine lacks Xvfb, xdotool or CUPS.
set -euo pipefail
bin=${MOQIAN_BIN_DIR:?}
src=${MOQIAN_SOURCE_DIR:?}
for tool in Xvfb xdotool import pdfinfo pdftoppm xclip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$src/tests/lib/xsession.sh"
source "$src/tests/lib/private_cups.sh"

start_xvfb
use_private_home

pdfdir="$work/pdf"
start_private_cups "$pdfdir"

"$bin/moqian" >"$work/app.log" 2>&1 &
pids+=($!)
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^墨签' | head -1) || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 719 ] && [ "$HEIGHT" = 459 ] || fail "window is ${WIDTH}x$HEIGHT, not 719x459"
wx=$X
wy=$Y
# X delivers a client's events in order, so what follows a click reaches the window after it.
click() { xdotool mousemove --sync $((wx + $1)) $((wy + $2)) click 1; }
shot() { import -window root -crop "719x459+$wx+$wy" +repage "$1"; }
# A message box of the program is a window titled just 墨签.
message_box() { xdotool search --onlyvisible --name '^墨签$'; }
no_message_box() { ! message_box; }

# Type a name into 姓名: it is drawn at once.
click 140 118
xdotool type --delay 60 '张三丰'
typed() { shot "$work/typed.png" && /usr/bin/python3 "$src/tests/e2e/check_images.py" ink "$work/typed.png"; }
eventually typed || fail "no signature drawn"

# Ctrl+C with the focus still in 姓名 and nothing selected there copies the signature.
xdotool key ctrl+c
copied() { xclip -selection clipboard -o -t TARGETS 2>/dev/null | grep -qx 'image/png'; }
eventually copied || fail "Ctrl+C in the name box copied no picture"

# Drag the signature 60 pixels right and 30 down: the ink follows.
read -r cx cy < <(/usr/bin/python3 "$src/tests/e2e/check_images.py" inkcentre "$work/typed.png")
xdotool mousemove --sync $((wx + cx)) $((wy + cy)) mousedown 1
for step in 1 2 3 4 5 6; do xdotool mousemove --sync $((wx + cx + 10 * step)) $((wy + cy + 5 * step)); done
xdotool mouseup 1
dx=$cx dy=$cy
moved() {
    shot "$work/dragged.png" &&
        read -r dx dy < <(/usr/bin/python3 "$src/tests/e2e/check_images.py" inkcentre "$work/dragged.png") &&
        [ $((dx - cx)) -ge 50 ] && [ $((dx - cx)) -le 70 ] && [ $((dy - cy)) -ge 22 ] && [ $((dy - cy)) -le 38 ]
}
eventually moved || fail "drag moved the ink by $((dx - cx)),$((dy - cy)), not 60,30"
[ -n "${MOQIAN_SCREENSHOT:-}" ] && cp "$work/dragged.png" "$MOQIAN_SCREENSHOT"

# Save through the dialog: it offers 张三丰.png with 张三丰 selected, so the path typed replaces the
# name and keeps the PNG type, and the message says so.
click 552 293
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '保存签名图片' | head -1) ||
    fail "no save dialog"
# Typing goes to the dialog once it has the keyboard.
xdotool windowfocus --sync "$dialog" || fail "the save dialog does not take the keyboard"
xdotool type --delay 20 "$work/saved"
xdotool key Return
eventually message_box || fail "no message after saving"
[ -f "$work/saved.png" ] || fail "nothing saved as $work/saved.png: $(ls "$work")"
identify "$work/saved.png" | grep -Eq "PNG 388x261" || fail "saved file is not a 388x261 PNG"
xdotool key Return
eventually no_message_box || fail "the message after saving does not close"

# Two clicks on print: two one-page jobs at the canvas's size, in its colours.
click 616 282
click 616 282
# Each job's file appears whole; both are in once two have come and the queue is empty.
printed() { [ "$(ls "$pdfdir"/*.pdf 2>/dev/null | wc -l)" -ge 2 ] && private_cups_idle; }
eventually printed || true
count=$(ls "$pdfdir"/*.pdf 2>/dev/null | wc -l)
[ "$count" -eq 2 ] || fail "$count printed files, not 2"
job_count=$(lpstat -W completed -o PDF | wc -l)
[ "$job_count" -eq 2 ] || fail "$job_count print jobs, not 2"
for pdf in "$pdfdir"/*.pdf; do
    pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
    [ "$pages" = 1 ] || fail "$pdf has $pages pages"
    pdftoppm -r 100 -png -singlefile "$pdf" "$work/page"
    /usr/bin/python3 "$src/tests/e2e/check_images.py" printed "$work/page.png" "$work/saved.png" 100 ||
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
message_box >/dev/null && fail "a message box before printing"
click 616 282
eventually message_box || fail "no message box without a printer"
[ "$(ls "$pdfdir"/*.pdf | wc -l)" -eq 2 ] || fail "printed without a printer"
echo "1 passed, 0 failed"
