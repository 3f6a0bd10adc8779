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
