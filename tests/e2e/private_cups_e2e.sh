#!/usr/bin/env bash
# The printing tests' private CUPS: a PostScript and a PDF job both come out as one-page PDFs in
# the test's folder, stopping it leaves no scheduler behind, and the machine's CUPS settings (its
# configuration folder, only read here, and the default printer) are the same afterwards. Exit 77
# skips without CUPS.
set -euo pipefail
src=${MOQIAN_SOURCE_DIR:?}
for tool in pdfinfo lp cups-config; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
source "$src/tests/lib/private_cups.sh"
trap 'stop_private_cups; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The machine's configuration files that only an administrator writes (a running scheduler
# rewrites printers.conf on its own), its queues and its default printer.
# The folder is the one this machine's CUPS was built to read, wherever it is installed.
settings() {
    local f root
    root=$(cups-config --serverroot)
    for f in cupsd.conf cups-files.conf cups-pdf.conf lpoptions client.conf; do
        [ -r "$root/$f" ] && sha256sum "$root/$f"
    done
    env -u CUPS_SERVER lpstat -d 2>&1 || true
    env -u CUPS_SERVER lpstat -v 2>&1 || true
}
settings >"$work/before"

start_private_cups "$work/pdf"
[ "$(lpstat -d)" = "system default destination: PDF" ] || fail "PDF is not the default: $(lpstat -d)"
printf '%%!PS\n/Helvetica findfont 20 scalefont setfont 72 72 moveto (PS) show showpage\n' >"$work/a.ps"
lp -t postscript "$work/a.ps" >/dev/null || fail "lp refused the PostScript job"
ps2pdf "$work/a.ps" "$work/b.pdf"
lp -t pdf "$work/b.pdf" >/dev/null || fail "lp refused the PDF job"
done_printing() { [ "$(ls "$work/pdf" | wc -l)" -ge 2 ] && private_cups_idle; }
for _ in $(seq 150); do done_printing && break; sleep 0.2; done
pdfs=("$work/pdf"/*.pdf)
[ ${#pdfs[@]} -eq 2 ] || fail "${#pdfs[@]} printed files, not 2: $(ls -a "$work/pdf")"
for pdf in "${pdfs[@]}"; do
    [ "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')" = 1 ] || fail "$pdf is not a one-page PDF"
done

pid=$private_cups_pid
socket=$CUPS_SERVER
stop_private_cups
! kill -0 "$pid" 2>/dev/null || fail "the private scheduler is still running"
[ ! -e "$socket" ] || fail "the private scheduler's socket stayed"
settings >"$work/after"
diff "$work/before" "$work/after" || fail "the machine's CUPS settings changed"
echo "1 passed, 0 failed"
