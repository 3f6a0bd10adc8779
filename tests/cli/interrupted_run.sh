#!/usr/bin/env bash
# A long run ended by a signal dies by that signal (the shell sees 128 + signal),
# leaves the old output whole, and leaves nothing else beside it, not even after
# SIGKILL.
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

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "an interrupted run leaves the old output and nothing else"
