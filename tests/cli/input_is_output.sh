#!/usr/bin/env bash
# The output file is never read as an input, whatever name leads to it (the same
# path, a hard link, a symbolic link, standard input): named next to -o it refuses
# the whole run before anything is read or written; filled by standard output it
# is passed over with a message; found by -r it is passed over without a word, and
# so are our own unfinished temporaries. A run that reads no input at all leaves the
# old output as it was and says so.
# Arguments: the build's bin folder (Linux), or the .exe and the command that runs a
# Windows program (scripts/wine-run WINE_DIR).
set -uo pipefail

usage="usage: input_is_output.sh BIN_DIR | EXE WINE_RUN..."
if [[ -d ${1:?$usage} ]]; then
  run=("$(realpath -- "$1")/morvane-extract")
else
  exe=$(realpath -- "$1")
  shift
  run=()
  for part in "$@"; do
    [[ -e $part ]] && part=$(realpath -- "$part")
    run+=("$part")
  done
  run+=("$exe")
  # The program's standard error is checked: what wine-run says of a failed start of
  # Wine goes to the test's own.
  exec {wine_run_notes}>&2
  export WINE_RUN_NOTES=/dev/fd/$wine_run_notes
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane 输出本身.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Messages without the CR a Windows console stream may add.
messages() { tr -d '\r' <err; }

printf 'QQ 12345 和 67890\r\n' >a.txt
cp a.txt a.orig
printf 'b 0054321' >b.txt
ln a.txt hard.txt
ln -s a.txt link.txt

# refused NAME STDIN ARGUMENTS...: exit 2 and one line naming the input, a.txt
# untouched and nothing new beside it.
refused() {
  local name=$1 stdin=$2
  shift 2
  local before
  : >err
  before=$(ls -A)
  "${run[@]}" "$@" <"$stdin" >out 2>err
  local code=$?
  rm -f out
  [[ $code == 2 ]] || fail "$name: exit $code, not 2; stderr: $(messages)"
  cmp -s a.txt a.orig || fail "$name: the input was replaced: $(od -c a.txt | head -n 2)"
  [[ $(ls -A) == "$before" ]] || fail "$name: files left: $(ls -A)"
  [[ $(messages | wc -l) == 1 ]] || fail "$name: not one line: $(messages)"
  [[ $(messages) == *"is the output"*"nothing was read or written" ]] || fail "$name: message: $(messages)"
}

#       name                        stdin      arguments
refused "the same path"             /dev/null  a.txt -o a.txt
refused "after another input"       /dev/null  b.txt a.txt -o a.txt
refused "a hard link"               /dev/null  a.txt -o hard.txt
refused "a symbolic link"           /dev/null  link.txt -o a.txt
refused "standard input"            a.txt      -o a.txt
refused "standard input as -"       a.txt      b.txt - -o hard.txt
[[ $(messages) == *"standard input is the output 'hard.txt' itself"* ]] || fail "standard input: not named: $(messages)"

# Standard output already fills the file: it is passed over, the rest is done.
# passed_over NAME STDIN EXPECTED ARGUMENTS... (appending to numbers.txt, which
# starts as "11111\r\n").
passed_over() {
  local name=$1 stdin=$2 expected=$3
  shift 3
  printf '11111\r\n' >numbers.txt
  "${run[@]}" "$@" <"$stdin" >>numbers.txt 2>err
  local code=$?
  [[ $code == 1 ]] || fail "$name: exit $code, not 1; stderr: $(messages)"
  [[ $(cat numbers.txt) == "$(printf "$expected")" ]] || fail "$name: numbers.txt: $(od -c numbers.txt | head -n 3)"
  messages | head -n 1 | grep -q "^morvane-extract: cannot read .*: input file is also the output$" ||
    fail "$name: message: $(messages)"
}

#           name                      stdin        expected in numbers.txt               arguments
passed_over "named among others"      /dev/null    '11111\r\n12345\r\n67890\r\n54321\r\n' a.txt numbers.txt b.txt
passed_over "standard input"          numbers.txt  '11111\r\n'                          -
# What the shell's > did, run twice: the second run reads no list back in.
for round in 1 2; do
  "${run[@]}" a.txt numbers.txt >numbers.txt 2>err
done
[[ $(cat numbers.txt) == $'12345\r\n67890\r' ]] || fail "> numbers.txt twice: $(od -c numbers.txt | head -n 3)"

# A walk passes the output over without a word, by any name, and our temporaries too.
mkdir -p logs/sub
printf '10001' >logs/sub/x.txt
printf '20002' >logs/y.txt
printf '30003' >logs/.morvane-Ab3dE9
printf '40004' >logs/.morvane-0123456789abcdef.tmp
for round in 1 2 3; do
  # Also by a second name: a hard link made to the output the run replaces.
  [[ -e logs/QQ.txt ]] && ln -f logs/QQ.txt logs/z-link.txt
  "${run[@]}" -r logs -o logs/QQ.txt 2>err || fail "-r -o, round $round: exit $?; stderr: $(messages)"
  [[ -s err ]] && fail "-r -o, round $round: stderr: $(messages)"
  [[ $(cat logs/QQ.txt) == $'10001\r\n20002\r' ]] || fail "-r -o, round $round: $(od -c logs/QQ.txt | head -n 3)"
done
rm logs/QQ.txt logs/z-link.txt
"${run[@]}" -r logs >logs/out.txt 2>err || fail "-r > logs/out.txt: exit $?; stderr: $(messages)"
[[ -s err ]] && fail "-r > logs/out.txt: stderr: $(messages)"
[[ $(cat logs/out.txt) == $'10001\r\n20002\r' ]] || fail "-r > logs/out.txt: $(od -c logs/out.txt | head -n 3)"

# No input read at all: the old output stays, and the run says so.
mkdir -p upper empty
printf '12345' >upper/chat.TXT
#        name                      arguments
for case in "a glob that matches nothing|-r --glob=*.txt upper" "an empty folder|-r empty"; do
  name=${case%%|*}
  read -ra arguments <<<"${case#*|}"
  printf 'an older list' >kept.txt
  "${run[@]}" "${arguments[@]}" -o kept.txt 2>err
  code=$?
  [[ $code == 1 ]] || fail "$name: exit $code, not 1"
  [[ $(cat kept.txt) == 'an older list' ]] || fail "$name: the older list was replaced: $(cat kept.txt)"
  [[ $(messages) == "morvane-extract: no input was read; 'kept.txt' left as it was" ]] || fail "$name: message: $(messages)"
done
ls -A | grep -q '^\.morvane-' && fail "a temporary was left: $(ls -A)"

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "morvane-extract never reads its own output"
