#!/usr/bin/env bash
# Prints from the deployed moqian.exe under Wine through the Windows spooler: Wine's winspool
# hands the job to a private CUPS (tests/lib/private_cups.sh) whose PDF printer is its default.
# The page must hold the canvas's picture at its on-screen size, 5820x3920 twips. Without any
# printer the click explains itself in a message box and the program goes on running.
# Exit 77 skips when the machine lacks the tools or CUPS.
set -euo pipefail
wine_run=${MOQIAN_WINE_RUN:?}
app=${MOQIAN_APP_DIR:?}
src=${MOQIAN_SOURCE_DIR:?}
for tool in Xvfb xdotool import winepath pdfinfo pdftoppm lpstat; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
# Wine loads libcups at run time; without it Windows programs see no printer at all.
libraries=$(PATH="$PATH:/usr/sbin:/sbin" ldconfig -p)
grep -q 'libcups\.so\.2 ' <<<"$libraries" ||
    { echo "SKIP: libcups2 is not installed, so Wine cannot reach CUPS printers"; exit 77; }
[ -f "$app/moqian.exe" ] || { echo "FAIL: no $app/moqian.exe (build the packages target)"; exit 1; }
source "$src/tests/lib/xsession.sh"
source "$src/tests/lib/private_cups.sh"
export MOQIAN_WINE_DEPLOYED=1
win() { "$wine_run" winepath -w "$1" 2>/dev/null; }

pdfdir="$work/pdf"
start_private_cups "$pdfdir"

start_xvfb
unset QT_QPA_PLATFORM

# Starts moqian.exe (with the given environment) and finds its window.
start() {
    env "$@" "$wine_run" "$app/moqian.exe" >>"$work/app.log" 2>&1 &
    pids+=($!)
    wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^墨签' | head -1) || fail "no window"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    wx=$X
    wy=$Y
}
stop() {
    kill "${pids[-1]}"
    wait "${pids[-1]}" 2>/dev/null || true
}
# X delivers a client's events in order, so what follows a click reaches the window after it.
click() { xdotool mousemove --sync $((wx + $1)) $((wy + $2)) click 1; }
shot() { import -window root -crop "719x459+$wx+$wy" +repage "$1"; }
# A message box of the program is a window titled just 墨签.
message_box() { xdotool search --onlyvisible --name '^墨签$'; }

start
# Type 张三丰 into 姓名 (Wine reads xdotool's key map one key late: see window_wine.sh).
click 140 118
xdotool key --delay 300 U5F20 BackSpace U5F20 U4E09 U4E30
"$wine_run" "$app/moqian-render.exe" --cn 张三丰 -o "$(win "$work/expected.png")" >/dev/null ||
    fail "moqian-render.exe failed"
typed() {
    shot "$work/typed.png" &&
        /usr/bin/python3 "$src/tests/windows/compare.py" canvas "$work/typed.png" "$work/expected.png"
}
eventually typed || fail "the canvas does not show 张三丰 as moqian-render.exe draws it"

# One click on 打印签名: one job reaches the PDF printer, with no message box on the way.
click 616 282
# The queue's files appear whole; the job is done once one is there and the queue is empty.
printed() { compgen -G "$pdfdir/*.pdf" >/dev/null && private_cups_idle; }
for _ in $(seq 300); do printed && break; sleep 0.2; done
message_box >/dev/null && fail "a message box instead of printing"
compgen -G "$pdfdir/*.pdf" >/dev/null || fail "no PDF from the printer: $(lpstat -W all -o 2>&1 | tail -3)"
pdfs=("$pdfdir"/*.pdf)
[ ${#pdfs[@]} -eq 1 ] || fail "${#pdfs[@]} printed files, not 1"
pdfinfo "${pdfs[0]}" >"$work/info.txt" || fail "the printed file is not a PDF"
pages=$(awk '/^Pages:/ {print $2}' "$work/info.txt")
[ "$pages" = 1 ] || fail "the printed file has $pages pages, not 1"
echo "printed $(grep '^Page size:' "$work/info.txt")"
pdftoppm -r 100 -png -singlefile "${pdfs[0]}" "$work/page" || fail "cannot rasterise the printed page"
/usr/bin/python3 "$src/tests/e2e/check_images.py" printed "$work/page.png" "$work/expected.png" 100 ||
    fail "the printed page does not hold the canvas at 5820x3920 twips"
stop

# With CUPS out of reach Wine lists no printer: the click says so in a message box.
start CUPS_SERVER="$work/no-such-socket"
message_box >/dev/null && fail "a message box before printing"
click 616 282
eventually message_box || fail "no message box without a printer"
kill -0 "${pids[-1]}" 2>/dev/null || fail "moqian.exe ended when printing without a printer"
[ "$(ls "$pdfdir" | wc -l)" -eq 1 ] || fail "printed without a printer"
xdotool key Return
stop
echo "1 passed, 0 failed"
