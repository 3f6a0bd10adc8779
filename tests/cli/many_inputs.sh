#!/usr/bin/env bash
# morvane-extract on a collection: several files with standard input among them,
# folders walked with -r and --glob, --unique and --count, and inputs that cannot be
# read in the middle of a run. Argument 1: the build's bin folder.
set -uo pipefail

bin=${1:?usage: many_inputs.sh BIN_DIR}
extract=$(realpath -- "$bin")/morvane-extract
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Root reads every file whatever its mode: run the program as nobody then, in a
# folder that nobody can reach.
as_user=()
tmp=${TMPDIR:-/tmp}
if [[ $(id -u) == 0 ]]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  tmp=/tmp
fi
work=$(mktemp -d "$tmp/morvane 多个.XXXXXX")
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
cd "$work" || exit 1
# The build folder may lie where nobody cannot reach.
if ((${#as_user[@]})); then
  cp -- "$extract" ./morvane-extract && extract=$work/morvane-extract
fi

printf 'QQ 12345 和 67890\n' >a.txt
printf 'b: 0012345 999999' >b.txt
printf 'c 55555' >c.log
printf 'stdin 77777 12345' >stdin.txt
# Read one after the other these would make 12345.
printf 'ends in 123' >tail.txt
printf '45 then 88888' >head.txt
printf '31337' >secret.txt
chmod 000 secret.txt

mkdir -p logs/a
printf 60006 >logs/Z.txt
printf 30003 >logs/a/x.txt
printf 10001 >logs/a.txt
printf 20002 >logs/b.txt
printf 40004 >logs/skip.log
printf 50005 >logs/聊天.txt
ln -s ../c.log logs/link.txt
ln -s a logs/dirlink
ln -s nowhere logs/dangling.txt
mkdir -p mixed/2-locked
printf 11111 >mixed/1.txt
printf 22222 >mixed/2-locked/x.txt
printf 44444 >mixed/4.txt
chmod 000 mixed/2-locked

# check NAME EXIT STDOUT STDERR ARGUMENTS...: runs the program in $work with
# stdin.txt as its standard input. STDOUT lists the numbers expected, each written
# with CR LF; STDERR is the exact text expected (printf format).
check() {
  local name=$1 code=$2 numbers=$3 messages=$4
  shift 4
  "${as_user[@]}" "$extract" "$@" <stdin.txt >out.got 2>err.got
  local got=$?
  [[ $got == "$code" ]] || fail "$name: exit $got, expected $code"
  local n
  for n in $numbers; do printf '%s\r\n' "$n"; done >out.want
  cmp -s out.got out.want || fail "$name: standard output $(od -c out.got | head -n 3)"
  printf "$messages" >err.want
  cmp -s err.got err.want || fail "$name: standard error '$(cat err.got)'"
}

denied="Permission denied"
#     name                        exit  numbers written                                  standard error                                                      arguments
check "several files"             0     "12345 67890 12345 999999 55555"                 ""                                                                  a.txt b.txt c.log
check "- among them"              0     "12345 67890 77777 12345 55555"                  ""                                                                  a.txt - c.log
check "digits never join"         0     "88888"                                          ""                                                                  tail.txt head.txt
check "a folder without -r"       1     "12345 67890"                                    "morvane-extract: cannot read 'logs': it is a folder; use -r to read folders\n" a.txt logs
check "a folder with -r"          0     "60006 30003 10001 20002 55555 40004 50005"      ""                                                                  -r logs
check "-r and --glob"             0     "60006 30003 10001 20002 55555 50005"            ""                                                                  -r --glob '*.txt' logs
check "two globs"                 0     "60006 40004"                                    ""                                                                  -r --glob '*.log' --glob 'Z*' logs/
check "named files always read"   0     "55555 30003"                                    ""                                                                  -r --glob '*.txt' c.log logs/a
check "an unreadable file"        1     "12345 67890 55555"                              "morvane-extract: cannot read 'secret.txt': $denied\n"              a.txt secret.txt c.log
check "a missing file"            1     "12345 67890 55555"                              "morvane-extract: cannot read 'gone.txt': No such file or directory\n" a.txt gone.txt c.log
check "an unreadable folder"      1     "11111 44444"                                    "morvane-extract: cannot read 'mixed/2-locked': $denied\n"          -r mixed
check "--unique"                  0     "12345 67890 999999 77777 55555"                 ""                                                                  --unique a.txt b.txt - a.txt c.log
check "--count"                   0     "12345 67890 12345 999999"                       "morvane-extract: 4 numbers written from 2 files\n"                 --count a.txt b.txt
check "--unique --count, a gap"   1     "12345 67890 999999"                             "morvane-extract: cannot read 'secret.txt': $denied\nmorvane-extract: 3 numbers written from 2 files\n" --unique --count a.txt secret.txt b.txt
check "- twice"                   2     ""                                               "morvane-extract: standard input (-) can be read only once\nmorvane-extract: run it with --help for more information\n" a.txt - -
check "a glob with a folder"      2     ""                                               "morvane-extract: --glob matches file names, not paths: 'logs/*.txt'\nmorvane-extract: run it with --help for more information\n" -r --glob 'logs/*.txt' logs

# A file that the walk found and that became a pipe before its turn came is passed
# over with a message, not waited for. The run lists its inputs first and opens
# pipe.fifo, its first, only then: once the writer's open returns, the swap is safe.
mkdir swapped
printf 12121 >swapped/a.txt
printf 34343 >swapped/b.txt
mkfifo pipe.fifo
"${as_user[@]}" timeout 60 "$extract" -r pipe.fifo swapped >out.got 2>err.got &
run=$!
timeout 60 bash -c 'exec 3>pipe.fifo && rm swapped/b.txt && mkfifo swapped/b.txt && printf 56565 >&3' ||
  fail "a file turned pipe: the run never opened its first input"
wait "$run"
code=$?
[[ $code == 1 ]] || fail "a file turned pipe: exit $code, expected 1"
[[ $(cat out.got) == $'56565\r\n12121\r' ]] || fail "a file turned pipe: standard output $(od -c out.got | head -n 3)"
[[ $(cat err.got) == "morvane-extract: cannot read 'swapped/b.txt': not a regular file any more" ]] ||
  fail "a file turned pipe: standard error '$(cat err.got)'"

# With -o: the list is written in spite of an unreadable input, and left as it was
# when no input could be read at all.
mkdir out
[[ $(id -u) == 0 ]] && chown nobody out
"${as_user[@]}" "$extract" a.txt secret.txt c.log -o out/all.txt 2>/dev/null
[[ $? == 1 ]] || fail "-o with an unreadable input: exit code"
[[ $(cat out/all.txt 2>&1) == $'12345\r\n67890\r\n55555\r' ]] || fail "-o with an unreadable input: $(od -c out/all.txt)"
printf 'an older list' >out/kept.txt
"${as_user[@]}" "$extract" secret.txt gone.txt -o out/kept.txt 2>/dev/null
[[ $? == 1 ]] || fail "-o with nothing readable: exit code"
[[ $(cat out/kept.txt) == 'an older list' ]] || fail "-o with nothing readable: the older list was replaced"

# On a terminal a run of over half a second shows its progress, and erases it at the
# end; elsewhere it shows none, nor when the list itself goes to the terminal.
# The run's standard input is late.fifo, whose writer sends its number two seconds
# after the program's side has opened it: the run lasts that long however slowly a
# busy machine starts the program.
mkfifo late.fifo
late_input() { { exec 3>late.fifo && sleep 2 && echo 12345 >&3; } & writer=$!; }
writer_done() { kill "$writer" 2>/dev/null; wait "$writer" 2>/dev/null; }
late_input
"$extract" a.txt - c.log <late.fifo >/dev/null 2>not-terminal.got
writer_done
[[ -s not-terminal.got ]] && fail "not a terminal: progress shown: $(od -c not-terminal.got)"
printf '%s' "$extract" >extract-path
late_input
script -qec 'sh -c "\"$(cat extract-path)\" a.txt - c.log <late.fifo >/dev/null"' /dev/null \
  </dev/null >terminal.got 2>&1
writer_done
grep -q $'\r[0-9.]* MiB read, [0-9] of 3 files done' terminal.got || fail "terminal: no progress line: $(od -c terminal.got)"
[[ $(tail -c 1 terminal.got) == $'\r' ]] || fail "terminal: the progress line is left standing: $(od -c terminal.got)"
# The list reaches the terminal as standard output or through a name given to -o.
printf '#!/bin/sh\n"%s" a.txt - c.log "$@" <late.fifo\n' "$extract" >slow-run
for output in "" "-o /dev/tty" "-o /dev/stdout" "-o /dev/stderr"; do
  late_input
  script -qec "sh slow-run $output" /dev/null </dev/null >terminal.got 2>&1
  writer_done
  grep -q 55555 terminal.got || fail "the list on the terminal ($output): not shown: $(od -c terminal.got)"
  grep -q 'files done' terminal.got && fail "the list on the terminal ($output): garbled by progress: $(od -c terminal.got)"
done

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "morvane-extract reads collections"
