# Debian packages the program, its sample data and its tests need; sourced by the scripts.
BUILD_PACKAGES=(
    build-essential cmake ninja-build pkg-config zlib1g-dev
    # Animated GIFs of a written signature.
    libgif-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
    # A print job's answer from the queue: the CUPS library Qt's print support uses.
    libcups2-dev
    fonts-wqy-microhei
    python3 python3-fonttools python3-pil python3-numpy
    # Fetches the calligraphic and handwritten font packages of the sample styles.
    npm
    # Sources of the sample styles (the book faces, and every style when npm cannot be reached).
    fonts-lxgw-wenkai fonts-arphic-gkai00mp fonts-arphic-ukai fonts-arphic-gbsn00lp
    # The Song fallback face: the hanzi beyond GB2312 that 宋体 lacks.
    fonts-arphic-uming
    fonts-smiley-sans fonts-dancingscript fonts-kaushanscript fonts-urw-base35
    fonts-leckerli-one fonts-kristi fonts-lobstertwo fonts-isabella fonts-dkg-handwriting
    # The hanzi readings that English names are made from when only the Chinese name is typed.
    golang-github-mozillazg-go-pinyin-dev
)
TEST_PACKAGES=(
    xvfb xauth xdotool imagemagick x11-utils
    cups cups-client cups-bsd printer-driver-cups-pdf ghostscript poppler-utils
    libbenchmark-dev librsvg2-bin
    # Typing a name through an input method: IBus, its pinyin engine, a session bus, the clipboard.
    ibus ibus-libpinyin dbus-daemon xclip
    # The animated SVG played in a real browser.
    chromium
    # The start-up benchmark: the X client that sees windows drawn.
    libxdamage-dev
)
# The Windows build and its tests under Wine (locales: the Chinese locale Wine runs in;
# libcups2: Wine loads it at run time to reach CUPS printers, and it is only recommended).
WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix wine wine64 nsis xz-utils locales libcups2
)

# Packages whose command may come from another package: a Node.js build that bundles npm
# conflicts with Debian's npm, and its npm serves as well.
declare -A PACKAGE_COMMANDS=([npm]=npm)

# Installs whatever of the given packages is missing, as root or through sudo.
install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if [ -n "${PACKAGE_COMMANDS[$pkg]:-}" ] && command -v "${PACKAGE_COMMANDS[$pkg]}" >/dev/null; then
            continue
        fi
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
