#!/usr/bin/env bash
# morvane-extract on files in the encodings it decodes, and on files that only look
# like them: one fixture per row, from a file and through a pipe.
# Argument 1: the build's bin folder.
set -uo pipefail

bin=${1:?usage: encodings.sh BIN_DIR}
extract=$bin/morvane-extract
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane encodings.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# "QQ 12345，好友 0067890" and a U+0000 before "99999", which must end the text.
le16='Q\0Q\0 \x001\x002\x003\x004\x005\x00\x0c\xff}Y\xcbS \x000\x000\x006\x007\x008\x009\x000\x00\0\x009\x009\x009\x009\x009\x00'
be16='\0Q\0Q\0 \x001\x002\x003\x004\x005\xff\x0cY}S\xcb\0 \x000\x000\x006\x007\x008\x009\x000\0\0\x009\x009\x009\x009\x009'
le32='Q\0\0\0Q\0\0\0 \0\0\0001\0\0\0002\0\0\0003\0\0\0004\0\0\0005\0\0\0\x0c\xff\0\0}Y\0\0\xcbS\0\0 \0\0\0000\0\0\0000\0\0\0006\0\0\0007\0\0\0008\0\0\0009\0\0\0000\0\0\0\0\0\0\0009\0\0\0009\0\0\0009\0\0\0009\0\0\0009\0\0\0'
be32='\0\0\0Q\0\0\0Q\0\0\0 \0\0\0001\0\0\0002\0\0\0003\0\0\0004\0\0\0005\0\0\xff\x0c\0\0Y}\0\0S\xcb\0\0\0 \0\0\0000\0\0\0000\0\0\0006\0\0\0007\0\0\0008\0\0\0009\0\0\0000\0\0\0\0\0\0\0009\0\0\0009\0\0\0009\0\0\0009\0\0\0009'
both='12345\r\n67890\r\n'
# An ASCII-only UTF-16 text without a mark: "Tel 12345 67890".
le16_ascii='T\0e\0l\0 \x001\x002\x003\x004\x005\x00 \x006\x007\x008\x009\x000\x00'
be16_ascii='\0T\0e\0l\0 \x001\x002\x003\x004\x005\0 \x006\x007\x008\x009\x000'

# The text in GB18030, as a printf format: its four-byte characters end in a digit's byte.
gb18030() { printf '%s' "$1" | iconv -f UTF-8 -t GB18030 | od -An -v -tx1 | tr -d ' \n' | sed 's/../\\x&/g'; }

# name | the file's bytes (printf format) | the list expected (printf format)
cases=(
  "UTF-16 LE with a mark|\xff\xfe${le16}|${both}"
  "UTF-16 BE with a mark|\xfe\xff${be16}|${both}"
  "UTF-32 LE with a mark|\xff\xfe\0\0${le32}|${both}"
  "UTF-32 BE with a mark|\0\0\xfe\xff${be32}|${both}"
  "UTF-16 LE without a mark|${le16_ascii}|${both}"
  "UTF-16 BE without a mark|${be16_ascii}|${both}"
  "UTF-16 without a mark, Chinese first|${le16}|"
  "a zero byte out of step|T\0e\0l\0\0\x001\x002\x003\x004\x005\x00|"
  "bytes with a zero byte|12345 67890\0 99999|${both}"
  "UTF-8 with a mark|\xef\xbb\xbf\xe5\xa5\xbd 12345 67890|${both}"
  "GBK|\xba\xc3\xd3\xd1 12345\xa3\xac67890|${both}"
  "GB18030 four-byte characters|$(gb18030 '表情😀123456 and 𠀀1234 x 😃98765')|123456\r\n98765\r\n"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name bytes expected <<<"$row"
  printf "$bytes" >"$work/input"
  printf "$expected" >"$work/expected"
  if ! "$extract" "$work/input" -o "$work/from file" 2>"$work/err"; then
    fail "$name: from a file: $(cat "$work/err")"
  elif ! cmp -s "$work/from file" "$work/expected"; then
    fail "$name: from a file: got $(od -An -c "$work/from file" | head -n 2)"
  fi
  # A pipe hands the bytes out in pieces; the encoding is still told from the start.
  if ! (printf "$bytes" | "$extract" >"$work/from pipe" 2>"$work/err"); then
    fail "$name: through a pipe: $(cat "$work/err")"
  elif ! cmp -s "$work/from pipe" "$work/expected"; then
    fail "$name: through a pipe: got $(od -An -c "$work/from pipe" | head -n 2)"
  fi
done

((failures == 0)) || exit 1
echo "encodings: ${#cases[@]} fixtures passed"
