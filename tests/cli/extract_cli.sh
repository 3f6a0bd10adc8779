#!/usr/bin/env bash
# morvane-extract as a user meets it: files and pipes in and out, exit codes, messages,
# and an existing output file that survives every failed run.
# Argument 1: the build's bin folder.
set -uo pipefail

bin=${1:?usage: extract_cli.sh BIN_DIR}
# The messages below are English, as under any locale but a Chinese one.
export LC_ALL=C.UTF-8
unset LANGUAGE
extract=$bin/morvane-extract
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane cli 提取.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# expect_run NAME EXIT_CODE COMMAND...: runs it, keeps its stderr in $work/err.
expect_run() {
  local name=$1 code=$2
  shift 2
  "$@" 2>"$work/err"
  local got=$?
  [[ $got == "$code" ]] || fail "$name: exit $got, expected $code ($(cat "$work/err"))"
}
expect_bytes() {  # NAME FILE EXPECTED_BYTES (printf format)
  printf "$3" >"$work/expected"
  cmp -s "$2" "$work/expected" || fail "$1: got $(od -c "$2" | head -n 3)"
}
expect_message() {  # NAME PATTERN: one line on stderr, matching
  [[ $(wc -l <"$work/err") == 1 ]] || fail "$1: stderr is not one line: $(cat "$work/err")"
  grep -q -- "$2" "$work/err" || fail "$1: stderr '$(cat "$work/err")' lacks '$2'"
}

# A GBK chat line, a UTF-8 line with a mark, CR LF lines, leading zeros, a short run,
# a twenty-digit run and a repeated number.
input="$work/聊天 记录.txt"
printf '\xc7\xeb\xbc\xd3QQ 12345\xa3\xac\r\n\xef\xbb\xbf\xe5\xa5\xbd\xe5\x8f\x8b0067890 1234\r\n12345678901234567890 12345' >"$input"
list='12345\r\n67890\r\n12345678901234567890\r\n12345\r\n'

output="$work/QQ号码 列表.txt"
expect_run "file to file" 0 "$extract" "$input" -o "$output"
expect_bytes "file to file" "$output" "$list"
[[ -s $work/err ]] && fail "file to file: stderr not empty: $(cat "$work/err")"

expect_run "stdin to stdout" 0 sh -c '"$1" <"$2" >"$3"' _ "$extract" "$input" "$work/piped"
expect_bytes "stdin to stdout" "$work/piped" "$list"
expect_run "dash is stdin" 0 sh -c 'cat "$2" | "$1" - >"$3"' _ "$extract" "$input" "$work/dash"
expect_bytes "dash is stdin" "$work/dash" "$list"

printf '\xff\xfe1\x002\x003\x004\x005\x00 \x009\x009\x009\x009\x009\x00\x00\x001\x001\x00' >"$work/utf16le.txt"
expect_run "UTF-16 LE" 0 "$extract" "$work/utf16le.txt" -o "$work/utf16.out"
expect_bytes "UTF-16 LE" "$work/utf16.out" '12345\r\n99999\r\n'
printf '12345\x0067890' >"$work/zero.txt"
expect_run "zero byte" 0 "$extract" "$work/zero.txt" -o "$work/zero.out"
expect_bytes "zero byte" "$work/zero.out" '12345\r\n'
: >"$work/empty.txt"
expect_run "empty input" 0 "$extract" "$work/empty.txt" -o "$work/empty.out"
[[ -f $work/empty.out && ! -s $work/empty.out ]] || fail "empty input: no empty output file"

# Failures: exit 1, one line on stderr, and the existing output left as it was.
kept="$work/kept.txt"
printf 'an older list' >"$kept"
expect_run "missing input" 1 "$extract" "$work/missing.txt" -o "$kept"
expect_message "missing input" "morvane-extract: cannot read .*missing.txt.*: No such file or directory"
expect_run "folder as input" 1 "$extract" "$work" -o "$kept"
expect_message "folder as input" "cannot read .*: it is a folder; use -r to read folders"
expect_run "missing output folder" 1 "$extract" "$input" -o "$work/nowhere/out.txt"
expect_message "missing output folder" "cannot write .*nowhere/out.txt.*: No such file or directory"
expect_run "folder as output" 1 "$extract" "$input" -o "$work"
expect_message "folder as output" "Is a directory"
expect_run "full disk on stdout" 1 sh -c '"$1" "$2" >/dev/full' _ "$extract" "$input"
expect_message "full disk on stdout" "cannot write standard output: No space left on device"
expect_run "full device as output" 1 "$extract" "$input" -o /dev/full
expect_message "full device as output" "No space left on device"
expect_bytes "failed runs" "$kept" 'an older list'

# Root may write any file, so as root the read-only case runs as nobody: a copy of
# the program in a folder of nobody's own, which nobody can reach.
mine="$work/nobody's"
mkdir "$mine"
cp "$extract" "$input" "$mine/"
printf 'an older list' >"$mine/kept.txt"
chmod 444 "$mine/kept.txt"
as_user=()
if [[ $(id -u) == 0 ]]; then
  chmod 755 "$work"
  chown -R nobody:nogroup "$mine"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
expect_run "read-only output" 1 "${as_user[@]}" "$mine/morvane-extract" "$mine/${input##*/}" -o "$mine/kept.txt"
expect_message "read-only output" "cannot write .*kept.txt.*: Permission denied"
expect_bytes "read-only output" "$mine/kept.txt" 'an older list'

# A link that someone else planted in a sticky folder anyone may write to, pointing
# at a file of root's: the kernel would not follow it for root, and neither may -o.
if [[ $(id -u) == 0 ]]; then
  mkdir -m 1777 "$work/shared"
  printf 'root only' >"$work/victim.conf"
  ln -s "$work/victim.conf" "$work/shared/QQ.txt"
  chown -h nobody:nogroup "$work/shared/QQ.txt"
  expect_run "planted link" 1 "$extract" "$input" -o "$work/shared/QQ.txt"
  expect_message "planted link" "cannot write .*QQ.txt.*: Permission denied: .*symbolic link is followed only when"
  expect_bytes "planted link" "$work/victim.conf" 'root only'
fi

leftovers=$(find "$work" -name '.morvane-*' | wc -l)
[[ $leftovers == 0 ]] || fail "$leftovers temporary files left behind"

# Usage: exit 2 for mistakes, 0 for --help and --version.
expect_run "-o without a name" 2 "$extract" "$input" -o
expect_run "help" 0 sh -c '"$1" --help >"$2"' _ "$extract" "$work/help"
[[ $(head -n 1 "$work/help") == "Usage: morvane-extract "* ]] || fail "help: starts '$(head -n 1 "$work/help")'"
expect_run "version" 0 sh -c '"$1" --version >"$2"' _ "$extract" "$work/version"
grep -Eqx 'morvane-extract [0-9]+\.[0-9]+\.[0-9]+' "$work/version" || fail "version: $(cat "$work/version")"

# The user's language: Chinese under a Chinese locale, English under any other, and
# never both in one line. The machine may have no Chinese locale: the test compiles one.
locales="$work/locales"
mkdir "$locales"
localedef -i zh_CN -f UTF-8 "$locales/zh_CN.UTF-8" 2>/dev/null || fail "cannot compile the zh_CN.UTF-8 locale"
# in_language NAME LOCALE EXIT_CODE ARGUMENTS...: stderr in $work/err, every line of it
# starting with the program's name.
in_language() {
  local name=$1 locale=$2
  shift 2
  expect_run "$name ($locale)" "$1" env LOCPATH="$locales" LC_ALL="$locale" "$extract" "${@:2}"
  grep -qv '^morvane-extract: ' "$work/err" && fail "$name ($locale): a line without the program's name: $(cat "$work/err")"
}
# A Chinese line holds no English word once the program's name, the quoted path and
# the options are gone.
chinese_only() {  # NAME PATTERN
  grep -q -- "$2" "$work/err" || fail "$1: stderr '$(cat "$work/err")' lacks '$2'"
  sed -e 's/^morvane-extract: //' -e "s/'[^']*'//g" -e 's/--*[a-z]*//g' "$work/err" | grep -q '[A-Za-z][A-Za-z]' &&
    fail "$1: English words in '$(cat "$work/err")'"
}
while IFS='|' read -r name locale code pattern arguments; do
  eval "set -- $arguments"
  in_language "$name" "$locale" "$code" "$@"
  if [[ $locale == zh_CN.UTF-8 ]]; then
    chinese_only "$name ($locale)" "$pattern"
  else
    grep -q -- "$pattern" "$work/err" || fail "$name ($locale): stderr '$(cat "$work/err")' lacks '$pattern'"
  fi
done <<'ROWS'
missing input|C.UTF-8|1|^morvane-extract: cannot read '.*missing.txt': No such file or directory$|"$work/missing.txt" -o "$work/never.txt"
missing input|zh_CN.UTF-8|1|^morvane-extract: 无法读取 '.*missing.txt'：没有那个文件或目录$|"$work/missing.txt" -o "$work/never.txt"
folder without -r|C.UTF-8|1|^morvane-extract: cannot read '.*': it is a folder; use -r to read folders$|"$work"
folder without -r|zh_CN.UTF-8|1|^morvane-extract: 无法读取 '.*'：这是文件夹；读取文件夹请用 -r$|"$work"
unknown option|C.UTF-8|2|^morvane-extract: unknown option '--bogus'$|--bogus "$input"
unknown option|zh_CN.UTF-8|2|^morvane-extract: 未知选项“--bogus”$|--bogus "$input"
ROWS
expect_run "help (zh_CN.UTF-8)" 0 env LOCPATH="$locales" LC_ALL=zh_CN.UTF-8 sh -c '"$1" --help >"$2"' _ "$extract" "$work/help"
[[ $(head -n 1 "$work/help") == "Usage: morvane-extract [选项]... [文件]..." ]] ||
  fail "help (zh_CN.UTF-8): starts '$(head -n 1 "$work/help")'"
grep -q '^选项：$' "$work/help" || fail "help (zh_CN.UTF-8): not in Chinese: $(cat "$work/help")"

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "morvane-extract behaves"
