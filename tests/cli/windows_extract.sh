#!/usr/bin/env bash
# morvane-extract.exe under Wine writes the very bytes the Linux morvane-extract
# writes, for every kind of input, to a file and to standard output (CR LF stays
# CR LF); and it keeps the Linux program's contract: Chinese file names, - and -o,
# exit codes, one-line messages, an existing output left whole by a failure, and no
# temporary file left behind, even by a killed run.
# Arguments: the .exe, the Linux morvane-extract, the command that runs a Windows
# program (scripts/wine-run WINE_DIR).
set -uo pipefail

source "$(dirname "$0")/windows_lib.sh"
# The program is given names relative to the test's folder: Wine maps it to a drive,
# and a Chinese folder name in the way is part of the test.
windows_test_setup windows_extract.sh 提取 "$@"

# windows EXPECTED_CODE NAME ARGUMENTS... [<INPUT]: runs the .exe under Wine with its
# stderr in err; on another exit code, says which command it was and all it printed.
windows() {
  local code=$1 name=$2
  shift 2
  "${wine_run[@]}" "$exe" "$@" 2>err
  local got=$?
  [[ $got == "$code" ]] || fail "$name: exit $got, expected $code; command: ${wine_run[*]} $exe $*; stderr: $(cat err)"
}
same_bytes() {  # NAME GOT EXPECTED
  cmp -s "$2" "$3" || fail "$1: $2 differs from the Linux output $3: $(cmp "$2" "$3" 2>&1)"
}
filler() { head -c "$1" /dev/zero | tr '\0' x; }

# ---------------------------------------------------------------- the same bytes

MiB=$((1024 * 1024))  # the size of the blocks the program reads
printf '\xef\xbb\xbf好友 12345，群 0067890\r\n12345678901234567890 1234 ５６７８９' >utf8.txt
printf '\xc7\xeb\xbc\xd3QQ 12345\xa3\xac\r\n\xba\xc3\xd3\xd1 0067890 1234\r\n99999' >gbk.txt
printf '\xff\xfe1\x002\x003\x004\x005\x00 \x00\xbd\x65\x009\x009\x009\x009\x009\x00\x00\x001\x001\x00' >utf16le.txt
printf '\xfe\xff\x001\x002\x003\x004\x005\x00 \x00\x000\x006\x007\x008\x009\x000' >utf16be.txt
printf '12345\x0067890' >zero.txt
: >empty.txt
# A run of digits across each block edge: starting just before it, ending on it,
# leading zeros before it, a short run that the next block continues.
{
  filler $((MiB - 3)) && printf '123456789 '
  filler $((MiB - 15)) && printf ' 12345'
  filler $((MiB - 2)) && printf '0012345 '
  filler $((MiB - 10)) && printf '1234' && printf '5 end'
} >edges.txt
{ printf '\xff\xfe' && { filler $((MiB / 2 - 3)) && printf '123456789 '; } | iconv -f ASCII -t UTF-16LE; } >edges16.txt
# More output than the program holds back before writing.
yes '123456789 好友 0000012345' | head -n 200000 >many.txt
printf '群 88888 聊天记录' >'聊天记录 2024.txt'

for input in utf8.txt gbk.txt utf16le.txt utf16be.txt zero.txt empty.txt edges.txt edges16.txt many.txt \
  '聊天记录 2024.txt'; do
  if ! "$linux" "$input" -o "$input.linux" 2>err; then
    fail "$input: the Linux program failed: $(cat err)"
    continue
  fi
  windows 0 "$input" "$input" -o "$input.windows"
  [[ -s err ]] && fail "$input: stderr not empty: $(cat err)"
  same_bytes "$input to a file" "$input.windows" "$input.linux"
done
# Standard input and output: bytes through as they are, never text-mode CR CR LF.
windows 0 "stdin to stdout" - >gbk.stdout <gbk.txt
same_bytes "stdin to stdout" gbk.stdout gbk.txt.linux
windows 0 "file to stdout" many.txt >many.stdout
same_bytes "file to stdout" many.stdout many.txt.linux
# A name Windows would read as an option, were slashes options: Wine maps / to a drive.
windows 0 "a Unix path" "$work/gbk.txt" -o "$work/unix path.out"
same_bytes "a Unix path" "unix path.out" gbk.txt.linux

# ---------------------------------------------------------------- the contract

# In English: the reasons come from Windows, in its display language.
export MORVANE_WINE_MESSAGES=C
expect_message() {  # NAME PATTERN: one line on stderr (Windows ends it with CR LF)
  [[ $(wc -l <err) == 1 ]] || fail "$1: stderr is not one line: $(cat err)"
  tr -d '\r' <err | grep -Eqx -- "$2" || fail "$1: stderr '$(cat err)' is not '$2'"
}
printf 'an older list' >kept.txt
cp kept.txt kept.expected
windows 1 "missing input" missing.txt -o kept.txt
expect_message "missing input" "morvane-extract: cannot read 'missing.txt': .+"
windows 1 "folder as input" . -o kept.txt
expect_message "folder as input" "morvane-extract: cannot read '\.': .+"
windows 1 "missing output folder" gbk.txt -o nowhere/out.txt
expect_message "missing output folder" "morvane-extract: cannot write 'nowhere/out.txt': .+"
mkdir folder
windows 1 "folder as output" gbk.txt -o folder
expect_message "folder as output" "morvane-extract: cannot write 'folder': .+"
chmod 444 kept.txt  # Wine shows a file without write permission as read-only
windows 1 "read-only output" gbk.txt -o kept.txt
expect_message "read-only output" "morvane-extract: cannot write 'kept.txt': .+"
chmod 644 kept.txt
windows 2 "standard input twice" - -
unset MORVANE_WINE_MESSAGES
windows 0 "version" --version >version
[[ $(tr -d '\r' <version) == "$("$linux" --version)" ]] || fail "version: $(cat version)"

# The user's language, Windows' display language: Chinese here unless the row names
# another; every line of an error starting with the program's name.
while IFS='|' read -r name language code pattern arguments; do
  eval "set -- $arguments"
  MORVANE_WINE_MESSAGES=$language windows "$code" "$name (${language:-zh_CN})" "$@"
  tr -d '\r' <err | grep -qv '^morvane-extract: ' && fail "$name (${language:-zh_CN}): a line without the program's name: $(cat err)"
  tr -d '\r' <err | head -n 1 | grep -Eqx -- "$pattern" || fail "$name (${language:-zh_CN}): stderr '$(cat err)' is not '$pattern'"
done <<'ROWS'
missing input||1|morvane-extract: 无法读取 'missing.txt'：[^A-Za-z]+|missing.txt -o kept.txt
missing input|C|1|morvane-extract: cannot read 'missing.txt': [ -~]+|missing.txt -o kept.txt
folder without -r||1|morvane-extract: 无法读取 '\.'：这是文件夹；读取文件夹请用 -r|. -o kept.txt
folder without -r|C|1|morvane-extract: cannot read '\.': it is a folder; use -r to read folders|. -o kept.txt
unknown option||2|morvane-extract: 未知选项“--bogus”|--bogus gbk.txt
unknown option|C|2|morvane-extract: unknown option '--bogus'|--bogus gbk.txt
ROWS
windows 0 "help" --help >help
[[ $(head -n 1 help | tr -d '\r') == "Usage: morvane-extract [选项]... [文件]..." ]] ||
  fail "help: starts '$(head -n 1 help)'"

# A run killed while writing: the temporary file goes with it, the old file stays.
mkfifo slow-input
"${wine_run[@]}" "$exe" - -o kept.txt <slow-input 2>killed.err &
killed=$!
exec 7>slow-input
printf '12345 67890 ' >&7
temporary=""
for _ in $(seq 1200); do
  temporary=$(find . -maxdepth 1 -name '.morvane-*' -print -quit)
  [[ -n $temporary ]] && break
  sleep 0.1
done
[[ -n $temporary ]] || fail "killed run: its temporary file never appeared: $(cat killed.err)"
kill -KILL "$killed"
wait "$killed" 2>/dev/null
exec 7>&-
# Wine's server removes the file when it notices the process has gone.
for _ in $(seq 600); do
  [[ -z $(find . -maxdepth 1 -name '.morvane-*' -print -quit) ]] && break
  sleep 0.1
done
same_bytes "failed and killed runs" kept.txt kept.expected

# ---------------------------------------------------------------- documents

# Office files, mail and archives give the numbers a person sees in them, as on Linux
# (the expected numbers are LibreOffice's and the archive tools' text exports).
documents=$(cd "$(dirname "${BASH_SOURCE[0]}")/../fixtures/documents" && pwd)
mkdir -p documents
for expected in "$documents"/expected/*.numbers; do
  name=$(basename "$expected" .numbers)
  cp "$documents/$name" "documents/$name"
  windows 0 "$name" "documents/$name" -o "documents/$name.windows"
  same_bytes "$name" "documents/$name.windows" "$expected"
done
cp "$documents/word.doc" documents/
windows 1 "a .doc" documents/word.doc -o documents/word.doc.windows
grep -q "docx" err || fail "a .doc: no word of saving it as .docx: $(cat err)"
[[ ! -e documents/word.doc.windows ]] || fail "a .doc: an output was written"

leftovers=$(find . -name '.morvane-*' | wc -l)
[[ $leftovers == 0 ]] || fail "$leftovers temporary files left behind"

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "morvane-extract.exe writes what the Linux program writes, and keeps its contract"
