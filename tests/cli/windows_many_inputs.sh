#!/usr/bin/env bash
# morvane-extract.exe on a collection under Wine, against the Linux program: several
# files (one with a Chinese name), - among them, folders with -r and --glob written
# with \ and with /, --unique and --count, and a missing file in the middle. The list
# must be the same bytes and the exit code the same; the messages must say, in
# readable UTF-8, which file (a Chinese name arriving intact shows that the
# program's arguments are UTF-8) and why.
# Arguments: the .exe, the Linux morvane-extract, the command that runs a Windows
# program (scripts/wine-run WINE_DIR).
set -uo pipefail

source "$(dirname "$0")/windows_lib.sh"
windows_test_setup windows_many_inputs.sh 多个 "$@"

printf 'QQ 12345 和 67890\r\n' >a.txt
printf 'b: 0012345 999999' >b.txt
printf '群 88888 聊天记录 12345' >'聊天记录 2024.txt'
printf 'stdin 77777 12345' >stdin.txt
# Read one after the other these would make 12345.
printf 'ends in 123' >tail.txt
printf '45 then 66666' >head.txt
mkdir -p logs/a logs/聊天
printf 60006 >logs/Z.txt
printf 30003 >logs/a/x.txt
printf '10001 60006' >logs/a.txt
printf 20002 >logs/b.txt
printf 40004 >logs/skip.log
printf 50005 >logs/聊天/记录.txt

# check NAME ARGUMENTS...: both programs with the same arguments, except that the
# Linux one gets / where the Windows one gets \, and stdin.txt as standard input.
# Same standard output bytes, same exit code; with --count the same count.
check() {
  local name=$1
  shift
  local linux_args=("${@//\\//}")
  "$linux" "${linux_args[@]}" <stdin.txt >linux.out 2>linux.err
  local linux_code=$?
  # A count is compared with the Linux program's English one; otherwise Windows
  # speaks Chinese here, as its user does.
  local language=
  [[ " $* " == *" --count "* ]] && language=C
  MORVANE_WINE_MESSAGES=$language "${wine_run[@]}" "$exe" "$@" <stdin.txt >windows.out 2>windows.err
  local windows_code=$?
  [[ $windows_code == "$linux_code" ]] ||
    fail "$name: exit $windows_code, the Linux program's $linux_code; stderr: $(cat windows.err)"
  cmp -s windows.out linux.out || fail "$name: standard output differs: $(od -c windows.out | head -n 3)"
  if [[ " $* " == *" --count "* ]]; then
    diff <(tr -d '\r' <windows.err) linux.err >/dev/null ||
      fail "$name: count '$(cat windows.err)', the Linux program's '$(cat linux.err)'"
  fi
}

#     name                          arguments
check "several files, one Chinese"  a.txt '聊天记录 2024.txt' b.txt
check "- among them"                a.txt - b.txt
check "digits never join"           tail.txt head.txt
check "-r, / separators"            -r logs/
check "-r, \\ separators"           -r 'logs\a' 'logs\聊天'
# The program expands wildcards before it reads its options, as a Linux shell does:
# a pattern for --glob goes as --glob=PATTERN (or in quotes, which Wine cannot pass).
check "-r and --glob"               -r --glob='*.txt' logs
check "two globs, a Chinese one"    -r --glob '*.log' --glob '记*' logs
check "named files always read"     -r --glob '*.log' a.txt 'logs\a\x.txt'
check "--unique across files"       --unique a.txt '聊天记录 2024.txt' b.txt - logs/a.txt
check "--unique with -r"            --unique -r logs a.txt
check "--count"                     --count -r --glob='*.txt' logs a.txt
check "--unique --count"            --unique --count a.txt a.txt 'logs\Z.txt'
check "a folder without -r"         a.txt logs
check "a missing file in between"   a.txt '缺少的 文件.txt' b.txt
check "a missing file, to a file"   a.txt 'logs\缺少的.txt' b.txt -o out.txt
cmp -s out.txt <("$linux" a.txt b.txt) || fail "a missing file, to a file: the others' numbers not written"

# Folders deeper than the 260 characters of Windows' plain calls, even counted from
# here: walked, and a file down there named as well.
deep=deep
for i in 1 2 3 4 5 6 7; do deep+=/很长的文件夹名字$i-abcdefghijklmnopqrstuvwxyz0123456789; done
mkdir -p "$deep"
printf 70007 >deep/top.txt
printf 80008 >"${deep%/*}/中间.txt"
printf 90009 >"$deep/叶子.txt"
check "-r, deeper than 260 characters" -r deep "${deep//\//\\}\\叶子.txt"

# Deeper than Linux's 4096 bytes, where Wine cannot open the folder either: the walk
# goes on past it, and says why in Windows' words (Chinese, as the user's Windows
# speaks it here), not in the C library's English.
mkdir verydeep
(cd verydeep && for i in {1..40}; do
  name=level$i-$(printf '%0120d' 0) && mkdir "$name" && cd "$name" || exit
done && printf 22222 >leaf.txt)
printf 33333 >verydeep/top.txt
check "-r, a folder that cannot be opened" -r verydeep
message=$(tr -d '\r' <windows.err)
[[ $(wc -l <windows.err) == 1 && $message == "morvane-extract: 无法读取 'verydeep\level1-"*"'："?* ]] ||
  fail "a folder that cannot be opened: '${message:0:200}…'"
reason=${message##*"'："}
iconv -f UTF-8 -t UTF-8 <<<"$reason" >/dev/null 2>&1 && LC_ALL=C grep -q $'[\x80-\xff]' <<<"$reason" &&
  [[ $reason != *'?'* && $reason != *'�'* ]] || fail "a folder that cannot be opened: the reason is not Windows' words: $reason"

# check_against NAME LINUX_ARGUMENT -- WINDOWS_ARGUMENTS...: as check, where the
# Windows program is given what cmd users type and the Linux one what a shell makes
# of it.
check_against() {
  local name=$1 linux_arg=$2
  shift 3
  "$linux" "$linux_arg" >linux.out 2>linux.err
  local linux_code=$?
  "${wine_run[@]}" "$exe" "$@" >windows.out 2>windows.err
  local windows_code=$?
  [[ $windows_code == "$linux_code" ]] ||
    fail "$name: exit $windows_code, the Linux program's $linux_code; stderr: $(cat windows.err)"
  cmp -s windows.out linux.out || fail "$name: standard output differs: $(od -c windows.out | head -n 3)"
}
# Unquoted * and ? are the program's to expand, as in cmd; one match each, since
# the order of several is the file system's.
check_against "* expanded"             b.txt -- 'b*.txt'
check_against "? expanded"             head.txt -- 'hea?.txt'
check_against "* in a folder"          'logs/Z.txt' -- 'logs\Z*'
check_against "no match, kept as typed" 'nothing*.txt' -- 'nothing*.txt'

# /? is cmd's way to ask for help.
"${wine_run[@]}" "$exe" '/?' >windows.out 2>windows.err
code=$?
[[ $code == 0 ]] && grep -q -- '--recursive' windows.out || fail "/?: exit $code, no help: $(cat windows.out windows.err)"

# The message names the file as given, Chinese intact, with the system's reason as
# readable UTF-8 text: one line, no replacement characters or question marks.
"${wine_run[@]}" "$exe" a.txt '缺少的 文件.txt' >/dev/null 2>windows.err
message=$(tr -d '\r' <windows.err)
[[ $(wc -l <windows.err) == 1 ]] || fail "missing file: not one line: $message"
prefix="morvane-extract: 无法读取 '缺少的 文件.txt'："
[[ $message == "$prefix"?* ]] || fail "missing file: '$message' does not start with \"$prefix\" and a reason"
reason=${message#"$prefix"}
iconv -f UTF-8 -t UTF-8 <<<"$reason" >/dev/null 2>&1 || fail "missing file: the reason is not UTF-8: $reason"
[[ $reason != *'?'* && $reason != *'�'* ]] || fail "missing file: the reason is garbled: $reason"

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "morvane-extract.exe reads collections as the Linux program does"
