#!/usr/bin/env bash
# A long run ended by a signal dies by that signal (the shell sees 128 + signal),
# leaves the old output whole, and leaves nothing else beside it, not even after
# SIGKILL; and Ctrl-C on a terminal takes the progress line away first.
# Argument 1: the build's bin folder.
set -uo pipefail
# Job control, so the run in the background keeps SIGINT as one started from a
# terminal does; without it the shell starts background jobs with SIGINT ignored.
set -m

bin=${1:?usage: interrupted_run.sh BIN_DIR}
extract=$bin/morvane-extract
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane interrupted 中断.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

out="$work/output folder"
mkdir "$out"
output=$out/QQ号码.txt

# Whether process $1 has written at least a MiB into a file in $out: the run is
# then well under way, whatever its output file is called or whether it has a name.
writing() {
  local fd pos
  for fd in $(find "/proc/$1/fd" -lname "$out/*" -printf '%f\n' 2>/dev/null); do
    pos=$(awk '$1 == "pos:" { print $2 }' "/proc/$1/fdinfo/$fd" 2>/dev/null)
    ((${pos:-0} >= 1048576)) && return 0
  done
  return 1
}

for signal in INT TERM HUP KILL; do
  printf 'an older list' >"$output"
  # `yes` never ends: only the signal stops this run.
  yes 'QQ 123456789 好友 0012345' | "$extract" -o "$output" &
  pid=$!
  # However busy the machine, within a minute.
  deadline=$((SECONDS + 60))
  until writing "$pid" || ((SECONDS >= deadline)); do
    sleep 0.01
  done
  writing "$pid" || fail "SIG$signal: the run never got going"
  kill -s "$signal" "$pid"
  # The shell's own report of the job's end ("Interrupt", "Broken pipe") is noise here.
  wait "$pid" 2>/dev/null
  code=$?
  expected=$((128 + $(kill -l "$signal")))
  [[ $code == "$expected" ]] || fail "SIG$signal: exit $code, expected $expected"
  [[ $(cat "$output") == 'an older list' ]] || fail "SIG$signal: the old output is not whole"
  left=$(ls -A "$out")
  [[ $left == QQ号码.txt ]] || fail "SIG$signal: the folder holds $(printf '%q ' $left)"
done

# Ctrl-C during a run that shows its progress on a terminal: the line goes before the
# process does, so the shell's prompt comes on an empty line. In English and in
# Chinese, whose characters take two columns each. The machine may have no Chinese
# locale: the test compiles one.
locales="$work/locales"
mkdir "$locales"
localedef -i zh_CN -f UTF-8 "$locales/zh_CN.UTF-8" 2>/dev/null || fail "cannot compile the zh_CN.UTF-8 locale"
for locale in C.UTF-8 zh_CN.UTF-8; do
  verdict=$(LOCPATH="$locales" LC_ALL=$locale python3 - "$extract" "$out/progress.txt" <<'PYEND' 2>&1
import os, pty, signal, subprocess, sys, time, unicodedata

extract, output = sys.argv[1:]
master, terminal = pty.openpty()
# Standard error on a terminal and the list in a file: the progress line shows.
# SIGINT as a terminal's foreground job has it, whatever this script inherited.
run = subprocess.Popen([extract, "-", "-o", output], stdin=subprocess.PIPE, stderr=terminal,
                       preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
os.close(terminal)
os.set_blocking(master, False)
screen = b""

def read_terminal():
    global screen
    try:
        while chunk := os.read(master, 65536):
            screen += chunk
    except (BlockingIOError, OSError):
        pass

line = b"QQ 123456789 \xe5\xa5\xbd\xe5\x8f\x8b 0012345\n" * 4096
deadline = time.monotonic() + 60
while b"MiB" not in screen and time.monotonic() < deadline:
    run.stdin.write(line)
    read_terminal()
if b"MiB" not in screen:
    sys.exit("the progress line never appeared")
run.send_signal(signal.SIGINT)
try:
    run.stdin.close()
except BrokenPipeError:
    pass
code = run.wait(60)
read_terminal()
if code != -signal.SIGINT:
    sys.exit(f"exit {code}, expected death by SIGINT")
# The terminal's last line as a person sees it: a carriage return goes back to the
# first column, and every later character overwrites what stood there.
cells = []
column = 0
for character in screen.decode("utf-8", "replace"):
    if character == "\r":
        column = 0
        continue
    for cell in ([character, ""] if unicodedata.east_asian_width(character) in "WF" else [character]):
        if column < len(cells):
            cells[column] = cell
        else:
            cells.append(cell)
        column += 1
left = "".join(cells).strip()
if left:
    sys.exit(f"left on the terminal: {left!r}")
print("erased")
PYEND
  )
  [[ $verdict == erased ]] || fail "Ctrl-C under $locale: $verdict"
done

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "an interrupted run leaves the old output, nothing else, and no progress line"
