# Shared by the scripts: packages, a private Wine prefix and a display of our own.
# Source it; it sets ROOT and BUILD. Everything started here is stopped by corvane_stop_all.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
CORVANE_STARTED_XVFBS=()     # each Xvfb we started, by pid
CORVANE_STARTED_PREFIXES=()  # each prefix whose wineserver we started
# What .corvane-ready holds in a prefix made as corvane_make_prefix makes it now; a prefix made
# otherwise before is made anew.
CORVANE_PREFIX_FORM="no debugger"

corvane_log() { printf '== %s\n' "$*" >&2; }

# Debian packages each command comes from.
corvane_packages_for() {
    case "$1" in
        cmake) echo cmake ;;
        g++) echo g++ ;;
        clang++) echo clang libclang-rt-dev ;;
        clang-format) echo clang-format ;;
        i686-w64-mingw32-g++-posix) echo g++-mingw-w64-i686-posix ;;
        wine) echo wine wine32:i386 fonts-wine ;;
        python3) echo python3 ;;
        Xvfb) echo xvfb xauth ;;
        xwd) echo x11-apps ;;
        xdotool) echo xdotool ;;
        convert-im6.q16) echo imagemagick ;;
        zip) echo zip ;;
    esac
}

# Installs what the given commands need, once; as root or through sudo, else names the packages.
corvane_need() {
    local missing=() cmd
    for cmd in "$@"; do
        command -v "$cmd" >/dev/null 2>&1 || missing+=($(corvane_packages_for "$cmd"))
    done
    if [[ " $* " == *" wine "* ]]; then
        dpkg -s wine32:i386 >/dev/null 2>&1 || missing+=(wine32:i386)
        dpkg -s fonts-wine >/dev/null 2>&1 || missing+=(fonts-wine)
    fi
    if [[ " $* " == *" g++ "* ]] && [ ! -d /usr/src/googletest/googletest ]; then missing+=(googletest); fi
    # zlib, linked statically into the core, for each toolchain that builds it.
    if [[ " $* " == *" g++ "* || " $* " == *" clang++ "* ]]; then
        dpkg -s zlib1g-dev >/dev/null 2>&1 || missing+=(zlib1g-dev)
    fi
    if [[ " $* " == *" i686-w64-mingw32-g++-posix "* ]]; then
        dpkg -s libz-mingw-w64-dev >/dev/null 2>&1 || missing+=(libz-mingw-w64-dev)
    fi
    corvane_install "${missing[@]}"
}

# Installs the given Debian packages, as root or through sudo, else names them.
corvane_install() {
    [ $# -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then sudo="sudo -n"; else
            echo "Please install these Debian packages: $*" >&2
            echo "(wine32 needs: dpkg --add-architecture i386 && apt-get update)" >&2
            return 1
        fi
    fi
    corvane_log "installing $*"
    if [[ " $* " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        $sudo dpkg --add-architecture i386
    fi
    $sudo apt-get update -qq >/dev/null
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}

# Installs those of the given Debian packages that are missing.
corvane_need_packages() {
    local missing=() package
    for package in "$@"; do dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package"); done
    corvane_install "${missing[@]}"
}

# A private 32-bit Wine prefix inside the build folder. Its wineserver and background services
# are started here with their output redirected, so that no test inherits them with a pipe.
corvane_start_wine() {
    export WINEPREFIX="$BUILD/wine-prefix" WINEARCH=win32
    export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
    corvane_start_prefix "$WINEPREFIX"
}

# Starts the wineserver of another prefix beside the exported one, made on first use, its screen
# at DPI when given, 32-bit unless ARCH is win64 (where 32-bit programs run under WOW64, with the
# registry's two views apart). Whatever runs in it sets WINEPREFIX itself.
corvane_start_prefix() {
    local prefix=$1 dpi=${2:-} arch=${3:-win32}
    local -x WINEPREFIX="$1" WINEARCH=$arch WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
    mkdir -p "$prefix"
    [ -f "$prefix/.corvane-ready" ] || corvane_log "preparing the Wine prefix $prefix"
    wineserver -p </dev/null >/dev/null 2>&1
    CORVANE_STARTED_PREFIXES+=("$prefix")
    wineboot -i </dev/null >/dev/null 2>&1
    corvane_wine_fonts
    [ -z "$dpi" ] || corvane_wine_dpi "$dpi"
    if [ "$arch" = win64 ] && [ ! -d "$prefix/drive_c/windows/syswow64" ]; then
        echo "The Wine prefix $prefix is not 64-bit; remove it to have it made anew." >&2
        return 1
    fi
    [ -f "$prefix/.corvane-ready" ] || : >"$prefix/.corvane-ready"
}

# Debian's Wine does not find its own Tahoma and MS Sans Serif, and falls back to wider fonts
# that the dialog layouts were not made for: give the prefix its copies.
corvane_wine_fonts() {
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    [ -d /usr/share/wine/fonts ] && [ -d "$fonts" ] || return 0
    [ -f "$fonts/tahoma.ttf" ] || cp /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true
}

# Sets DPI (96 = 100 %) in the prefix; takes effect for programs started afterwards.
corvane_wine_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        </dev/null >/dev/null 2>&1
}

# Starts Xvfb on a free display when there is none (or always with "force").
corvane_start_display() {
    if [ -n "${DISPLAY:-}" ] && [ "${1:-}" != force ]; then return 0; fi
    corvane_new_display || return 1
    export DISPLAY=$CORVANE_NEW_DISPLAY
}

# Starts an Xvfb of our own on a free display and sets CORVANE_NEW_DISPLAY to it (":N"). The
# display is ours once its lock file names our server: a number that another script took at the
# same moment is passed over.
corvane_new_display() {
    local n=99 tries pid i
    for tries in $(seq 20); do
        while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
        pid=$!
        CORVANE_STARTED_XVFBS+=("$pid")
        for i in $(seq 50); do
            if [ -e "/tmp/.X11-unix/X$n" ] &&
                [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$pid" ]; then
                CORVANE_NEW_DISPLAY=":$n"
                return 0
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        n=$((n + 1))
    done
    echo "Xvfb did not start" >&2
    return 1
}

# True when PREFIX was made whole for the Wine installed: after an upgrade, Wine would update it
# in place, and a copy's system folders are shared with its siblings (corvane_copy_prefix).
corvane_prefix_current() {
    local inf
    inf="$(dirname "$(command -v wine)")/../share/wine/wine.inf"
    [ "$(cat "$1/.corvane-ready" 2>/dev/null)" = "$CORVANE_PREFIX_FORM" ] || return 1
    [ -f "$inf" ] || return 0
    [ "$(tr -d '\r\n' 2>/dev/null <"$1/.update-timestamp")" = "$(stat -c %Y "$inf")" ]
}

# Makes the Wine prefix PREFIX anew, 32-bit unless ARCH is win64, with the fonts, and stops its
# wineserver: a prefix to copy.
corvane_make_prefix() {
    local prefix=$1 arch=${2:-win32}
    local -x WINEPREFIX="$1" WINEARCH=$arch WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
    corvane_log "making the Wine prefix $prefix"
    rm -rf "$prefix" && mkdir -p "$prefix" || return 1
    wineserver -p </dev/null >/dev/null 2>&1
    wineboot -i </dev/null >/dev/null 2>&1
    corvane_wine_fonts
    # No debugger: a program that faults then ends at once, where Wine's own would hold a window
    # program up with its crash dialog until the test's time ran out.
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger \
        /t REG_SZ /d '' /f </dev/null >/dev/null 2>&1
    wineserver -k </dev/null >/dev/null 2>&1
    if [ "$arch" = win64 ] && [ ! -d "$prefix/drive_c/windows/syswow64" ]; then
        echo "The Wine prefix $prefix was not made 64-bit." >&2
        return 1
    fi
    echo "$CORVANE_PREFIX_FORM" >"$prefix/.corvane-ready"
}

# Copies the made prefix FROM (its wineserver stopped) to TO. Wine only reads the system folders
# of a made prefix, so they are hard links; everything else, the registry above all, is copied.
corvane_copy_prefix() {
    local from=$1 to=$2 folder
    rm -rf "$to" && mkdir -p "$to" || return 1
    tar -C "$from" --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/syswow64 \
        --exclude=./.corvane-ready -cf - . | tar -C "$to" -xf - || return 1
    for folder in system32 syswow64; do
        [ ! -d "$from/drive_c/windows/$folder" ] ||
            cp -al "$from/drive_c/windows/$folder" "$to/drive_c/windows/" || return 1
    done
    cp "$from/.corvane-ready" "$to/.corvane-ready"
}

corvane_stop_all() {
    local prefix pid
    for prefix in "${CORVANE_STARTED_PREFIXES[@]}"; do
        WINEPREFIX="$prefix" wineserver -k </dev/null >/dev/null 2>&1 || true
    done
    CORVANE_STARTED_PREFIXES=()
    for pid in "${CORVANE_STARTED_XVFBS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${CORVANE_STARTED_XVFBS[@]}"; do wait "$pid" 2>/dev/null || true; done
    CORVANE_STARTED_XVFBS=()
}

# Configures and builds one preset, quietly unless it fails.
corvane_build() {
    corvane_configure "$@" && corvane_compile "$1"
}

# Configures one preset, quietly unless it fails; its log starts anew.
corvane_configure() {
    local preset=$1 log="$BUILD/$1-build.log"
    shift
    mkdir -p "$BUILD"
    if ! cmake --preset "$preset" "$@" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "configuring $preset failed (whole log: $log)" >&2
        return 1
    fi
}

# Builds one configured preset, quietly unless it fails.
corvane_compile() {
    local preset=$1 log="$BUILD/$1-build.log"
    if ! cmake --build --preset "$preset" -j "$(nproc)" >>"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "building $preset failed (whole log: $log)" >&2
        return 1
    fi
}
