#!/usr/bin/env bash
# On a file system that keeps no permissions or owners the list is still written,
# with a warning; any other failure to set them keeps the old output, as before.
# Arguments: the build's bin folder, and the library that plays such a file system.
set -uo pipefail

bin=${1:?usage: permissionless_file_system.sh BIN_DIR SHIM}
shim=${2:?usage: permissionless_file_system.sh BIN_DIR SHIM}
extract=$bin/morvane-extract
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane fat 无权限.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

printf 'QQ 12345 和 67890\n' >"$work/in.txt"
# A sanitizer's runtime insists on coming first among the libraries loaded.
asan=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

#      error        exit  output          standard error
cases=(
  "ENOSYS     0     new   permissions not set: Function not implemented"
  "EOPNOTSUPP 0     new   permissions not set: Operation not supported"
  "EPERM      0     new   permissions not set: Operation not permitted"
  "EIO        1     old   cannot write .*: Input/output error"
)
for line in "${cases[@]}"; do
  read -r error code kept message <<<"$line"
  printf 'an older list' >"$work/out.txt"
  MORVANE_TEST_PERMISSIONS_ERROR=$error LD_PRELOAD=$shim ASAN_OPTIONS=$asan \
    "$extract" "$work/in.txt" -o "$work/out.txt" 2>"$work/err"
  got=$?
  [[ $got == "$code" ]] || fail "$error: exit $got, expected $code ($(cat "$work/err"))"
  if [[ $kept == new ]]; then
    [[ $(cat "$work/out.txt") == $'12345\r\n67890\r' ]] || fail "$error: output $(od -c "$work/out.txt" | head -n 2)"
  else
    [[ $(cat "$work/out.txt") == 'an older list' ]] || fail "$error: the old output was replaced"
  fi
  [[ $(wc -l <"$work/err") == 1 ]] || fail "$error: stderr is not one line: $(cat "$work/err")"
  grep -q "^morvane-extract: .*$message" "$work/err" || fail "$error: stderr '$(cat "$work/err")' lacks '$message'"
  left=$(ls -A "$work")
  [[ $left == $'err\nin.txt\nout.txt' ]] || fail "$error: the folder holds $(printf '%q ' $left)"
done

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "a file system without permissions still gets the list"
