# Sourced by the printing tests: a CUPS scheduler of the test's own, with its configuration, spool,
# logs and socket in a temporary folder, and one PDF queue, the default, whose jobs land as PDF
# files in a given folder. The machine's own CUPS configuration is neither read nor written, and
# its printers and default printer stay as they were; clients reach it through CUPS_SERVER.
#
#   start_private_cups OUTDIR   starts it (exit 77 when CUPS is not installed), exports CUPS_SERVER
#   stop_private_cups           stops it and removes its folder; also run on exit

private_cups_dir=""
private_cups_pid=""

# The queue's backend: the job as a PDF in the folder of its device URI (pdfcopy:/folder). Wine
# prints PostScript, which Ghostscript turns into PDF. The file appears whole, under its final name.
private_cups_backend() {
    cat <<'SH'
#!/bin/sh
[ $# -eq 0 ] && { echo 'file pdfcopy "Unknown" "PDF files in a folder"'; exit 0; }
out=${DEVICE_URI#pdfcopy:}
part="$out/.job-$1.part"
if [ -n "$6" ]; then cat "$6" >"$part.in"; else cat >"$part.in"; fi || exit 1
case $(head -c 4 "$part.in") in
    %PDF) mv "$part.in" "$part" ;;
    *) ps2pdf "$part.in" "$part" && rm -f "$part.in" || exit 1 ;;
esac
chmod 644 "$part" && mv "$part" "$out/job-$1.pdf"
SH
}

start_private_cups() {
    local out=$1
    [ -x /usr/sbin/cupsd ] && command -v lpadmin >/dev/null && command -v lpstat >/dev/null ||
        { echo "SKIP: CUPS (cups, cups-client) is not installed"; exit 77; }
    command -v ps2pdf >/dev/null || { echo "SKIP: Ghostscript (ps2pdf) is not installed"; exit 77; }
    private_cups_dir=$(mktemp -d)
    # When the scheduler runs as root its filters run as another user, who must reach the spool.
    chmod 755 "$private_cups_dir"
    local d=$private_cups_dir
    mkdir -p "$d/conf/ppd" "$d/spool/tmp" "$d/log" "$d/cache" "$d/state" "$d/bin/backend" "$out"
    chmod 1777 "$out"
    # The system's filters and helpers, read only; the only backend is the test's own.
    local part
    for part in filter daemon cgi-bin monitor notifier driver; do
        [ -e "/usr/lib/cups/$part" ] && ln -s "/usr/lib/cups/$part" "$d/bin/$part"
    done
    private_cups_backend >"$d/bin/backend/pdfcopy"
    # Mode 700: a root scheduler runs it as root, so it can write into any folder.
    chmod 700 "$d/bin/backend/pdfcopy"
    local user group
    user=$(id -un)
    group=$(id -gn)
    # As root, jobs run as the usual unprivileged user; otherwise everything runs as the caller.
    if [ "$(id -u)" -eq 0 ]; then user=lp group=lp; fi
    cat >"$d/cups-files.conf" <<EOF
ServerRoot $d/conf
RequestRoot $d/spool
TempDir $d/spool/tmp
CacheDir $d/cache
StateDir $d/state
ServerBin $d/bin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
AccessLog $d/log/access_log
ErrorLog $d/log/error_log
PageLog $d/log/page_log
User $user
Group $group
SystemGroup $(id -gn)
FileDevice No
EOF
    cat >"$d/cupsd.conf" <<EOF
LogLevel warn
Listen $d/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    /usr/sbin/cupsd -f -c "$d/cupsd.conf" -s "$d/cups-files.conf" >"$d/log/cupsd.out" 2>&1 &
    private_cups_pid=$!
    export CUPS_SERVER="$d/cups.sock"
    local _
    for _ in $(seq 100); do
        lpstat -r 2>/dev/null | grep -q "is running" && break
        kill -0 "$private_cups_pid" 2>/dev/null || break
        sleep 0.1
    done
    lpstat -r 2>/dev/null | grep -q "is running" || {
        echo "FAIL: the private CUPS scheduler did not start"
        cat "$d/log/cupsd.out" "$d/log/error_log" 2>/dev/null | tail -20
        exit 1
    }
    lpadmin -p PDF -E -v "pdfcopy:$out" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null ||
        lpadmin -p PDF -E -v "pdfcopy:$out" -m raw 2>/dev/null ||
        { echo "FAIL: cannot add the PDF queue to the private CUPS"; exit 1; }
    lpadmin -d PDF && cupsenable PDF && cupsaccept PDF ||
        { echo "FAIL: cannot make PDF the private CUPS's default"; exit 1; }
}

# True once the private queue holds no job: every job's file is in the output folder.
private_cups_idle() {
    [ -z "$(lpstat -o PDF 2>/dev/null)" ]
}

stop_private_cups() {
    if [ -n "$private_cups_pid" ]; then
        kill "$private_cups_pid" 2>/dev/null || true
        wait "$private_cups_pid" 2>/dev/null || true
        private_cups_pid=""
    fi
    [ -n "$private_cups_dir" ] && rm -rf "$private_cups_dir"
    private_cups_dir=""
}
