#!/usr/bin/env bash
# moqian-render.exe from the deployed folder, under Wine, draws every style the Linux renderer
# lists like the Linux renderer: the same list, pictures within a shade on edge pixels, geometry
# within two twips. The name starts with the first compound surname of the GBK list, the output
# path is a Windows path with a drive letter, backslashes and Chinese folder names. A pen style is
# drawn once more with a chosen way of writing and tail, and animated as a GIF.
set -euo pipefail
wine_run=${MOQIAN_WINE_RUN:?}
app=${MOQIAN_APP_DIR:?}
linux=${MOQIAN_LINUX_BIN_DIR:?}
src=${MOQIAN_SOURCE_DIR:?}
[ -x "$linux/moqian-render" ] || { echo "SKIP: no Linux renderer in $linux to compare with"; exit 77; }
[ -f "$app/moqian-render.exe" ] || { echo "FAIL: no $app/moqian-render.exe (build the packages target)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export MOQIAN_WINE_DEPLOYED=1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Both renderers must read the same sample data, or the comparison says nothing.
for part in fonts images data; do
    diff -rq "$linux/$part" "$app/$part" >/dev/null ||
        { echo "FAIL: $linux/$part and $app/$part differ; rebuild both"; exit 1; }
done

QT_QPA_PLATFORM=offscreen "$linux/moqian-render" --list >"$work/linux.list"
"$wine_run" "$app/moqian-render.exe" --list | tr -d '\r' >"$work/windows.list"
[ -s "$work/linux.list" ] || { echo "FAIL: the Linux renderer lists no style"; exit 1; }
diff "$work/linux.list" "$work/windows.list" || fail "the style lists differ"

surname=$(/usr/bin/python3 -c "import sys
line = open(sys.argv[1], 'rb').read().decode('gb18030').splitlines()[0]
print(line.strip().split('-')[0])" "$app/data/fuxing.dat")
out="$work/输出 v1.0/签名"
mkdir -p "$out"
winout=$("$wine_run" winepath -w "$out" 2>/dev/null)
[[ "$winout" == [A-Z]:\\* ]] || { echo "FAIL: $out is $winout to Windows"; exit 1; }
n=0
while IFS= read -r style; do
    n=$((n + 1))
    args=(--style "$style" --cn "${surname}修" --en "Smith" --background 0 --at 300,420)
    QT_QPA_PLATFORM=offscreen "$linux/moqian-render" "${args[@]}" -o "$work/linux-$n.png" \
        >"$work/linux-$n.json" || { fail "Linux renderer failed on $style"; continue; }
    "$wine_run" "$app/moqian-render.exe" "${args[@]}" -o "$winout\\$n.png" |
        tr -d '\r' >"$work/windows-$n.json" || { fail "moqian-render.exe failed on $style"; continue; }
    [ -s "$out/$n.png" ] || { fail "$style: no picture at $winout\\$n.png"; continue; }
    /usr/bin/python3 "$src/tests/windows/compare.py" same "$work/linux-$n.png" "$out/$n.png" ||
        fail "$style: the pictures differ"
    /usr/bin/python3 "$src/tests/windows/compare.py" geometry "$work/linux-$n.json" \
        "$work/windows-$n.json" || fail "$style: the geometry differs"
done <"$work/linux.list"
# The pen styles are listed and drawn as above: the deployed folder carries the stroke data and
# their folders. One of them again in another way of writing with a looped tail, and its name
# being written as a GIF: the same frames, delays and pixels.
[ -s "$app/data/strokes.dat" ] || fail "no data/strokes.dat in $app"
pens=()
for folder in "$app"/fonts/*/; do
    [ -f "$folder/pen.txt" ] && pens+=("$(basename "$folder")")
done
[ ${#pens[@]} -gt 0 ] || fail "no pen style in $app/fonts"
for pen in "${pens[@]}"; do
    grep -qxF "$pen" "$work/windows.list" || fail "moqian-render.exe does not list $pen"
done
if [ ${#pens[@]} -gt 0 ]; then
    pen=${pens[0]}
    args=(--style "$pen" --cn "${surname}修" --variant 2 --tail loop)
    QT_QPA_PLATFORM=offscreen "$linux/moqian-render" "${args[@]}" -o "$work/linux-pen.png" \
        >"$work/linux-pen.json" || fail "Linux renderer failed on $pen, variant 2, loop"
    "$wine_run" "$app/moqian-render.exe" "${args[@]}" -o "$winout\\pen.png" |
        tr -d '\r' >"$work/windows-pen.json" || fail "moqian-render.exe failed on $pen, variant 2, loop"
    /usr/bin/python3 "$src/tests/windows/compare.py" same "$work/linux-pen.png" "$out/pen.png" ||
        fail "$pen, variant 2, loop: the pictures differ"
    /usr/bin/python3 "$src/tests/windows/compare.py" geometry "$work/linux-pen.json" \
        "$work/windows-pen.json" || fail "$pen, variant 2, loop: the geometry differs"
    args=(--style "$pen" --cn "${surname}修")
    QT_QPA_PLATFORM=offscreen "$linux/moqian-render" "${args[@]}" --animate "$work/linux.gif" \
        >"$work/linux-gif.json" || fail "Linux renderer failed to animate $pen"
    "$wine_run" "$app/moqian-render.exe" "${args[@]}" --animate "$winout\\written.gif" |
        tr -d '\r' >"$work/windows-gif.json" || fail "moqian-render.exe failed to animate $pen"
    /usr/bin/python3 "$src/tests/windows/compare.py" timing "$work/linux-gif.json" \
        "$work/windows-gif.json" || fail "$pen: the animations' lengths differ"
    /usr/bin/python3 "$src/tests/windows/compare.py" gif "$work/linux.gif" "$out/written.gif" ||
        fail "$pen: the GIFs differ"
fi
# A Western Windows, whose code page has no Chinese: the arguments still arrive whole.
MOQIAN_WINE_LOCALE=C.UTF-8 "$wine_run" "$app/moqian-render.exe" --style "$(head -1 "$work/linux.list")" \
    --cn 张三丰 -o "$winout\\western.png" >/dev/null ||
    fail "moqian-render.exe lost its Chinese arguments on a Western code page"
[ -s "$out/western.png" ] || fail "no picture from a Western code page"
echo "$n styles compared, $failures failed"
[ "$failures" -eq 0 ]
