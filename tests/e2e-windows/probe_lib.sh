# Sourced by the Windows desktop's end-to-end scripts, after desktop.sh and with
# $build set: the probe that reads and works the program's windows, and the way a
# script says what it does and why it failed.

# Every wait for the program is a poll with a deadline this long, in seconds.
patience=60

probe() { desktop_wine "$build/tests/window_probe.exe" "$@" </dev/null; }
fail() {
    echo "FAIL: $*"
    echo "windows on the screen:"
    probe list 2>&1 | sed 's/^/  /'
    for log in "${work:-/nonexistent}"/*.log; do
        [[ -s $log ]] && { echo "$(basename "$log"):"; sed 's/^/  /' "$log"; }
    done
    exit 1
}
step() { echo "-- $*"; }

# field N LINE: the Nth tab-separated field of a probe line.
field() { cut -f "$1" <<<"$2"; }
window_has_text() { probe texts "$1" | cut -f 9 | grep -qxF -- "$2"; }

# program_ends PID: waits for the program to end; sets code to its exit code.
program_ends() {
    wait_until "$patience" bash -c "! kill -0 $1 2>/dev/null" || return 1
    wait "$1"
    code=$?
}

# shot NAME LINE...: with MORVANE_SCREENSHOTS set, a picture (win-${shot_prefix}NAME.png)
# of the part of the screen that the windows of the probe's LINEs cover, taken once
# painting has settled (two in a row agree).
shot() {
    [[ -n ${MORVANE_SCREENSHOTS:-} ]] || return 0
    local name=$1 area previous="" current
    shift
    area=$(printf '%s\n' "$@" | awk -F'\t' 'NR == 1 || $5 < l {l = $5} NR == 1 || $6 < t {t = $6}
        NR == 1 || $5 + $7 > r {r = $5 + $7} NR == 1 || $6 + $8 > b {b = $6 + $8}
        END {print r - l "x" b - t "+" l "+" t}')
    mkdir -p "$MORVANE_SCREENSHOTS"
    xdotool mousemove 0 0
    for _ in $(seq 1 50); do
        current=$(import -window root -crop "$area" +repage png:- | md5sum)
        [[ $current == "$previous" ]] && break
        previous=$current
        sleep 0.1
    done
    import -window root -crop "$area" +repage "$MORVANE_SCREENSHOTS/win-${shot_prefix:-}$name.png"
}
