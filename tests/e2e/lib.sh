# Shared helpers of the end-to-end tests: sourced, never run on its own.
# Each test gets its own X server on a free display, and everything a test starts
# is stopped when it ends, whichever way it ends.

set -euo pipefail

# How long, in seconds, a wait for the program or the X server lasts before it
# fails. A wait ends as soon as what it waits for happens, so this costs nothing when
# all is well, and a machine busy with other work must not fail a test.
E2E_PATIENCE=60

E2E_PIDS=()
E2E_TMP=$(mktemp -d)
# What the program remembers between runs goes here, not into the user's own configuration.
export XDG_CONFIG_HOME="$E2E_TMP/config"

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${E2E_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# use_program BIN_DIR: sets `bin` and `program` to the desktop program built there.
use_program() {
    bin=$(cd "$1" && pwd)
    program="$bin/morvane"
    [[ -x $program ]] || fail "no program at $program"
}

# use_chinese_qt_dialogs: Qt's own dialogs (titled "打开" and "另存为" by the
# program), whatever desktop the machine running the test has, under an English
# locale, in which they must stay Chinese.
use_chinese_qt_dialogs() {
    export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
    unset LANGUAGE QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION
}

fail() {
    echo "FAIL: $*" >&2
    # What the program itself said, for a failure that ended it.
    if [[ -s ${E2E_TMP:-}/program.log ]]; then
        echo "program.log:" >&2
        sed 's/^/  /' "$E2E_TMP/program.log" >&2
    fi
    exit 1
}

# Remembers a process to stop at the end.
track() { E2E_PIDS+=("$1"); }

# alive PID: true while the process runs (an ended child not yet waited for is
# a zombie, which kill -0 still finds).
alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [[ $state != Z* ]]
}

# start_xvfb WIDTHxHEIGHT: starts an X server on a free display and exports DISPLAY.
# Xvfb picks the display itself (-displayfd), so parallel tests never collide.
start_xvfb() {
    local size=$1 fifo="$E2E_TMP/displayfd.$RANDOM" display
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    track $!
    read -r -t "$E2E_PATIENCE" display <"$fifo" || fail "Xvfb ($size) did not start"
    rm -f "$fifo"
    # -noreset: by default the server resets when its last client leaves, and a
    # program connecting during that reset fails to start. The number can come
    # before the server takes connections, so wait until a client gets through.
    local deadline=$((SECONDS + E2E_PATIENCE))
    until xdpyinfo -display ":$display" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || fail "Xvfb on :$display takes no connections"
        sleep 0.1
    done
    export DISPLAY=":$display"
}

# stop_xvfb: stops the X server that start_xvfb started last.
stop_xvfb() {
    local last=$((${#E2E_PIDS[@]} - 1)) pid
    for ((; last >= 0; last--)); do
        pid=${E2E_PIDS[$last]}
        if [[ $(ps -o comm= -p "$pid" 2>/dev/null) == Xvfb ]]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            return
        fi
    done
}

# wait_window PID NAME-REGEX [SECONDS]: prints the id of a visible window of the
# process whose name matches, once there is one.
wait_window() {
    local pid=$1 name=$2 timeout=${3:-$E2E_PATIENCE} id deadline=$((SECONDS + ${3:-$E2E_PATIENCE}))
    while ((SECONDS < deadline)); do
        id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$name" 2>/dev/null | head -n 1 || true)
        if [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        alive "$pid" || fail "process $pid ended before its window \"$name\" appeared"
        sleep 0.2
    done
    fail "no window \"$name\" of process $pid within ${timeout}s"
}

# window_geometry ID: prints "X Y WIDTH HEIGHT" of the window on the screen
# (with no window manager there is no frame, so this is the outer size too).
window_geometry() {
    local info x y w h
    info=$(xwininfo -id "$1")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
    echo "$x $y $w $h"
}

# wait_exit PID [SECONDS]: waits for a tracked process to end and sets EXIT_CODE.
# Call it directly, not in $(...): a subshell can't collect the exit code.
wait_exit() {
    local pid=$1 timeout=${2:-$E2E_PATIENCE} deadline=$((SECONDS + ${2:-$E2E_PATIENCE}))
    while ((SECONDS < deadline)); do
        if ! alive "$pid"; then
            EXIT_CODE=0
            wait "$pid" || EXIT_CODE=$?
            return 0
        fi
        sleep 0.1
    done
    fail "process $pid still running after ${timeout}s"
}

# wait_window_gone ID [SECONDS]: waits until the window is no longer on the screen.
wait_window_gone() {
    local id=$1 timeout=${2:-$E2E_PATIENCE} deadline=$((SECONDS + ${2:-$E2E_PATIENCE}))
    while ((SECONDS < deadline)); do
        [[ $(xwininfo -id "$id" 2>/dev/null | awk '/Map State:/ {print $3}') == IsViewable ]] || return 0
        sleep 0.1
    done
    fail "window $id still on the screen after ${timeout}s"
}

# expect_no_window PID NAME-REGEX [SECONDS]: fails if a visible window of the process
# whose name matches shows up within the time, which may have a fraction (what must
# not happen can only be watched for a while).
expect_no_window() {
    local pid=$1 name=$2 polls i
    polls=$(awk -v s="${3:-2}" 'BEGIN { print int(s * 10 + 0.5) }')
    for ((i = 0; i < polls; i++)); do
        if [[ -n $(xdotool search --all --onlyvisible --pid "$pid" --name "$name" 2>/dev/null || true) ]]; then
            fail "a window \"$name\" of process $pid appeared where none should"
        fi
        sleep 0.1
    done
}

# click_at ID X Y: clicks at a place given relative to the window's top-left corner.
click_at() {
    local wx wy w h
    read -r wx wy w h <<<"$(window_geometry "$1")"
    xdotool mousemove --sync $((wx + $2)) $((wy + $3)) click 1
}

# set_clipboard TEXT: puts the text on the clipboard, as a person copying it elsewhere
# would. xclip serves it from the background until another program takes the
# clipboard over, or the X server ends. Its background copy may claim the clipboard
# a moment after xclip returns, and a later claim would win over the program's own
# copy, so this waits until the text can be read back.
set_clipboard() {
    local deadline=$((SECONDS + E2E_PATIENCE))
    printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
    while ((SECONDS < deadline)); do
        [[ $(xclip -selection clipboard -o 2>/dev/null || true) == "$1" ]] && return 0
        sleep 0.05
    done
    fail "the clipboard did not take \"$1\""
}

# copy_focused_text [SECONDS]: selects all of the focused text (ctrl+a ctrl+c) and
# prints what reached the clipboard. The keys are handled some time after xdotool sends
# them, so a marker put there first tells a finished copy from the old contents. Given
# SECONDS, a field that stays empty that long is no failure: nothing is printed.
copy_focused_text() {
    local marker="<e2e-marker-$RANDOM$RANDOM>" text i polls=$((${1:-$E2E_PATIENCE} * 10))
    set_clipboard "$marker"
    xdotool key ctrl+a ctrl+c
    for ((i = 0; i < polls; i++)); do
        text=$(xclip -selection clipboard -o 2>/dev/null || true)
        if [[ -n $text && $text != "$marker" ]]; then
            printf '%s\n' "$text"
            return 0
        fi
        sleep 0.1
    done
    [[ -n ${1:-} ]] || fail "nothing was copied from the focused text"
}

# enter_text WINDOW TEXT: replaces the text of the window's focused field by TEXT,
# typed key by key, and checks it arrived whole before the caller confirms it.
enter_text() {
    local got
    xdotool windowfocus --sync "$1" key ctrl+a
    xdotool type --delay 20 -- "$2"
    got=$(copy_focused_text)
    [[ $got == "$2" ]] || fail "typed \"$2\", the field holds \"$got\""
}

# paste_text WINDOW TEXT: the same by pasting (ctrl+v), for what xdotool can't type,
# Chinese among it.
paste_text() {
    local got
    set_clipboard "$2"
    xdotool windowfocus --sync "$1" key ctrl+a ctrl+v
    got=$(copy_focused_text)
    [[ $got == "$2" ]] || fail "pasted \"$2\", the field holds \"$got\""
}

# message_text BOX: prints the text of a message box. Its text is selectable with the
# mouse: a click into it gives it the focus, then it is copied like a field's.
message_text() {
    local bw bh
    read -r _ _ bw bh <<<"$(window_geometry "$1")"
    # The text sits above the row of buttons, across the whole box.
    click_at "$1" $((bw / 2)) $(((bh - 40) / 2))
    copy_focused_text
}

# colour_pixels X Y WIDTH HEIGHT blue|red: counts the pixels of that screen rectangle
# close to pure blue or pure red (antialiased text has few exact ones).
colour_pixels() {
    import -window root -crop "${3}x${4}+${1}+${2}" +repage -depth 8 txt:- |
        awk -v want="$5" -F '[(),]' 'NR > 1 {
            r = $3; g = $4; b = $5
            if (want == "blue" && b >= 180 && r <= 80 && g <= 80) n++
            if (want == "red" && r >= 180 && g <= 80 && b <= 80) n++
        } END { print n + 0 }'
}

# close_window ID: asks the window to close, as its title bar's close button does
# (WM_DELETE_WINDOW; there is no window manager to send it).
close_window() {
    python3 - "$1" <<'PY'
import ctypes, ctypes.util, sys
x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]

display = x.XOpenDisplay(None)
if not display:
    sys.exit("close_window: no display")
event = Event()
event.client.type = 33  # ClientMessage
event.client.window = int(sys.argv[1])
event.client.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.client.format = 32
event.client.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, event.client.window, 0, 0, ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
PY
}

# wait_windows PID NAME-REGEX COUNT [SECONDS]: prints the ids of the process's
# visible windows whose name matches, once there are COUNT of them.
wait_windows() {
    local pid=$1 name=$2 count=$3 timeout=${4:-$E2E_PATIENCE} ids deadline=$((SECONDS + ${4:-$E2E_PATIENCE}))
    while ((SECONDS < deadline)); do
        ids=$(xdotool search --all --onlyvisible --pid "$pid" --name "$name" 2>/dev/null || true)
        if [[ -n $ids && $(wc -l <<<"$ids") -ge $count ]]; then
            echo "$ids"
            return 0
        fi
        alive "$pid" || fail "process $pid ended before $count windows \"$name\" appeared"
        sleep 0.1
    done
    fail "fewer than $count windows \"$name\" of process $pid within ${timeout}s"
}

# wait_empty FOLDER [SECONDS]: waits until the folder holds nothing at all.
wait_empty() {
    local deadline=$((SECONDS + ${2:-$E2E_PATIENCE}))
    while ((SECONDS < deadline)); do
        [[ -z $(ls -A "$1") ]] && return 0
        sleep 0.1
    done
    fail "$1 still holds: $(ls -A "$1")"
}
