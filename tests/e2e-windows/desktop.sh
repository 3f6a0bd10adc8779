# Sourced by the Windows desktop's tests: a desktop of the test's own, an X server
# (Xvfb) and a copy of the build's Wine prefix with a Wine server of its own, so
# that nothing is shared with tests running at the same time and all of it goes
# when the test ends. Wine draws the window frames itself (no window manager runs),
# so a window's X window is its whole outer frame.
#   desktop_start BUILD_WINE_DIR   exports DISPLAY and Wine's environment for the copy
#   desktop_wine PROGRAM [ARGS...] runs a Windows program there (scripts/wine-run: a
#                                  failed start of Wine is tried again)
#   desktop_stop                   also run on exit
#   wait_until SECONDS COMMAND...  runs COMMAND until it succeeds; fails after SECONDS

desktop_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
desktop_dir=""
desktop_xvfb=""

wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

desktop_start() {
    local build_wine
    build_wine=$(realpath -m "$1")
    "$desktop_scripts/wine-prefix" "$build_wine" || return 1
    desktop_dir=$(mktemp -d "${TMPDIR:-/tmp}/morvane-desktop.XXXXXX")
    trap desktop_stop EXIT
    cp -a "$build_wine/prefix" "$desktop_dir/prefix"
    ln -s "$build_wine/locale" "$desktop_dir/locale"
    cp "$build_wine/ready" "$desktop_dir/ready"
    # shellcheck source=../../scripts/wine-env
    source "$desktop_scripts/wine-env" "$desktop_dir"

    # Xvfb picks a free display and writes its number once it takes connections.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$desktop_dir/display" >"$desktop_dir/xvfb.log" 2>&1 &
    desktop_xvfb=$!
    if ! wait_until 60 grep -q . "$desktop_dir/display"; then
        echo "desktop: Xvfb did not start:" >&2
        cat "$desktop_dir/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(cat "$desktop_dir/display")"

    # The services first, with streams of their own (see scripts/wine-run). The
    # server ends by itself a few seconds after its last program, so a test killed
    # before desktop_stop leaves none behind.
    "$desktop_scripts/wine-boot" "$desktop_dir" 10 </dev/null >/dev/null || {
        echo "desktop: Wine's services did not start" >&2
        return 1
    }
    # The services are up: wine-run starts programs in the copy at once.
    touch "$desktop_dir/session"
    desktop_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
}

desktop_wine() { "$desktop_scripts/wine-run" "$desktop_dir" "$@"; }

desktop_stop() {
    [[ -n $desktop_dir ]] || return 0
    # WINEPREFIX is the copy: only this test's server and its programs end.
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    if [[ -n $desktop_xvfb ]]; then
        kill "$desktop_xvfb" 2>/dev/null
        wait "$desktop_xvfb" 2>/dev/null
    fi
    rm -rf "$desktop_dir"
    desktop_dir=""
}
