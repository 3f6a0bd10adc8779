#!/usr/bin/env bash
# -o naming one of the process's own descriptors writes to that descriptor where it
# stands, as a shell redirection would: after what came before, appending where it
# appends, and never replacing the file behind it. A closed or read-only one is
# refused and its file left alone.
# Argument 1: the build's bin folder.
set -uo pipefail

bin=${1:?usage: descriptor_output.sh BIN_DIR}
export x=$bin/morvane-extract
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane descriptors 描述符.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

export in=$work/in.txt f=$work/file.txt
printf 'a 12345 b 67890' >"$in"
ln -s /dev/stdout "$work/to stdout"
list='12345\r\n67890\r\n'

# check NAME EXIT EXPECTED_FILE_BYTES(printf) STDERR_PATTERN SNIPPET: runs the snippet
# in bash with $x (the program), $in and $f (the file, holding "before\n" at first).
check() {
  local name=$1 code=$2 bytes=$3 pattern=$4 snippet=$5
  printf 'before\n' >"$f"
  local inode
  inode=$(stat -c %i "$f")
  bash -c "$snippet" 2>"$work/err"
  local got=$?
  [[ $got == "$code" ]] || fail "$name: exit $got, expected $code ($(cat "$work/err"))"
  printf "$bytes" >"$work/expected"
  cmp -s "$f" "$work/expected" || fail "$name: the file holds $(od -c "$f" | head -n 3)"
  [[ $(stat -c %i "$f") == "$inode" ]] || fail "$name: the file was replaced, not written"
  if [[ -n $pattern ]]; then
    grep -q -- "$pattern" "$work/err" || fail "$name: stderr '$(cat "$work/err")' lacks '$pattern'"
  fi
}

check "stdout inside a > redirection" 0 "header\n${list}footer\n" "" \
  '{ echo header; "$x" "$in" -o /dev/stdout; echo footer; } >"$f"'
check "stdout in a >> redirection" 0 "before\n${list}" "" '"$x" "$in" -o /dev/stdout >>"$f"'
check "stderr in a >> redirection" 0 "before\n${list}" "" '"$x" "$in" -o /dev/stderr 2>>"$f"'
check "/dev/fd/5 appending" 0 "before\n${list}" "" '"$x" "$in" -o /dev/fd/5 5>>"$f"'
check "/proc/self/fd/5 truncated" 0 "${list}" "" '"$x" "$in" -o /proc/self/fd/5 5>"$f"'
check "a link to /dev/stdout" 0 "before\n${list}" "" '"$x" "$in" -o "$(dirname "$f")/to stdout" >>"$f"'
check "stdout into a pipe" 0 "before\n${list}" "" '"$x" "$in" -o /dev/stdout | cat >>"$f"'
check "a closed descriptor" 1 "before\n" "cannot write '/dev/fd/7': Bad file descriptor" \
  '"$x" "$in" -o /dev/fd/7 7>&-'
check "a read-only descriptor" 1 "before\n" "cannot write '/dev/fd/5': Bad file descriptor" \
  '"$x" "$in" -o /dev/fd/5 5<"$f"'

extra=$(ls -A "$work" | grep -vxF -e in.txt -e file.txt -e err -e expected -e 'to stdout')
[[ -z $extra ]] || fail "left behind: $extra"

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "descriptor paths are written where they stand"
