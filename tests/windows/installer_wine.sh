#!/usr/bin/env bash
# The installer runs silently under Wine (/S) into a folder with a Chinese name, leaves a
# Start-menu entry, an uninstaller and an entry among the installed programs; the installed
# program, with nothing but its own folder, renders a signature; the silent uninstall takes
# away what was installed and keeps a style the user added. The zip holds the same folder.
set -euo pipefail
wine_run=${MOQIAN_WINE_RUN:?}
app=${MOQIAN_APP_DIR:?}
setup=${MOQIAN_SETUP:?}
zip=${MOQIAN_ZIP:?}
src=${MOQIAN_SOURCE_DIR:?}
for f in "$setup" "$zip"; do
    [ -s "$f" ] || { echo "FAIL: no $f (build the packages target)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export MOQIAN_WINE_DEPLOYED=1
wine() { "$wine_run" "$@"; }
unix() { wine winepath -u "$1" 2>/dev/null; }

# The zip: one top folder holding exactly the deployed folder.
/usr/bin/python3 - "$zip" "$app" <<'PY' || fail "the zip does not hold the deployed folder"
import os, sys, zipfile
names = {n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith('/')}
top = os.path.basename(sys.argv[2].rstrip('/'))
files = {os.path.join(top, os.path.relpath(os.path.join(d, f), sys.argv[2]))
         for d, _, fs in os.walk(sys.argv[2]) for f in fs}
sys.exit(0 if names == files else f'only in zip: {sorted(names - files)[:5]}, only in folder: {sorted(files - names)[:5]}')
PY

target='C:\墨签测试'
wine "$setup" /S "/D=$target" || fail "the installer failed"
dir=$(unix "$target")
[ -f "$dir/moqian.exe" ] && [ -f "$dir/uninstall.exe" ] || fail "nothing installed in $dir"
diff -rq "$app" "$dir" -x uninstall.exe || fail "the installed folder differs from the deployed one"
menu=$(unix 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\墨签')
[ -f "$menu/墨签.lnk" ] || fail "no Start-menu entry in $menu"
# reg.exe answers in the console's code page, GBK on a Chinese Windows.
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\moqian' /v DisplayName 2>/dev/null |
    iconv -f GB18030 -t UTF-8 | grep -q 'REG_SZ *墨签' || fail "not among the installed programs"

wine "$target\\moqian-render.exe" --style "$(wine "$target\\moqian-render.exe" --list | head -1 | tr -d '\r')" \
    --cn 张三丰 -o "$target\\installed.png" >"$work/render.json" || fail "the installed program failed"
grep -q overlay "$work/render.json" || fail "no geometry from the installed program"
/usr/bin/python3 -c "
from PIL import Image; import sys
im = Image.open(sys.argv[1]); sys.exit(0 if im.size == (388, 261) and im.convert('L').getextrema()[0] < 70 else 1)" \
    "$dir/installed.png" || fail "the installed program drew no signature"
rm "$dir/installed.png"

# A style of the user's own stays; everything the installer wrote goes.
mkdir -p "$dir/fonts/我的款式" && echo x >"$dir/fonts/我的款式/abc1.dat"
wine "$target\\uninstall.exe" /S "_?=$target" || fail "the uninstaller failed"
left=$(cd "$dir" && find . -type f | sort | tr '\n' ' ')
[ "$left" = "./fonts/我的款式/abc1.dat ./uninstall.exe " ] || fail "after uninstalling: $left"
[ ! -e "$menu" ] || fail "the Start-menu entry stayed"
rm -rf "$dir"
echo "1 passed, 0 failed"
