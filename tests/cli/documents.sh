#!/usr/bin/env bash
# morvane-extract on documents, mail and archives: each committed fixture gives the
# numbers its text gives as LibreOffice or the archive tools export it; hostile and
# unreadable files get a message that says why, and memory stays bounded.
# Argument 1: the build's bin folder.
set -uo pipefail

bin=${1:?usage: documents.sh BIN_DIR}
extract=$bin/morvane-extract
fixtures=$(cd "$(dirname "$0")/../fixtures/documents" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane documents.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Every fixture with expected numbers, from its file and, for a few, through a pipe
# (a zip that cannot seek is read from memory).
for expected in "$fixtures"/expected/*.numbers; do
    name=$(basename "$expected" .numbers)
    if ! "$extract" "$fixtures/$name" >"$work/got" 2>"$work/err"; then
        fail "$name: exit status $?: $(cat "$work/err")"
    fi
    cmp -s "$work/got" "$expected" || fail "$name: the numbers differ: $(tr '\r\n' ' ,' <"$work/got")"
done
for name in word.docx workbook.xlsx workbook.xls workbook-long.xls chat.mht logs.tar.gz logs.7z; do
    "$extract" <"$fixtures/$name" >"$work/got" 2>"$work/err" || fail "$name through a pipe: $(cat "$work/err")"
    cmp -s "$work/got" "$fixtures/expected/$name.numbers" || fail "$name through a pipe: the numbers differ"
done

# Hostile, damaged and unreadable files, made here with Python's standard library.
python3 - "$work" "$fixtures" <<'PY'
import io, os, sys, zipfile
work, fixtures = sys.argv[1], sys.argv[2]
types = ('<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.'
         'wordprocessingml.document.main+xml"/></Types>')
def word(name, body):
    with zipfile.ZipFile(os.path.join(work, name), 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', types)
        z.writestr('word/document.xml', body)
laughs = ''.join(f'<!ENTITY l{i} "' + f'&l{i - 1};' * 10 + '">' for i in range(1, 10))
word('laughs.docx', '<?xml version="1.0"?><!DOCTYPE w [<!ENTITY l0 "12345">' + laughs + ']>'
     '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">'
     '<w:body><w:p><w:r><w:t>&l9;</w:t></w:r></w:p></w:body></w:document>')
word('external.docx', '<?xml version="1.0"?><!DOCTYPE w [<!ENTITY x SYSTEM "file:///etc/hostname">]>'
     '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">'
     '<w:body><w:p><w:r><w:t>&x;</w:t></w:r></w:p></w:body></w:document>')
word('broken-xml.docx', '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">'
     '<w:body><w:p><w:r><w:t>55555</w:t></w:r></w:p><w:p><w:r><w:t>66666')
whole = open(os.path.join(fixtures, 'logs.zip'), 'rb').read()
open(os.path.join(work, 'truncated.zip'), 'wb').write(whole[:len(whole) * 2 // 3])
# A member with a name that would move a terminal's cursor and reverse the text.
with zipfile.ZipFile(os.path.join(work, 'hostile-name.zip'), 'w') as z:
    z.writestr('\x1b[2J\u202eevil.doc', open(os.path.join(fixtures, 'word.doc'), 'rb').read())
    z.writestr('ok.txt', 'QQ 12121212\n')
# A zip bomb's kind: 256 MiB of text without a number, and one number after it.
with zipfile.ZipFile(os.path.join(work, 'bomb.zip'), 'w', zipfile.ZIP_DEFLATED) as z:
    with z.open('big.txt', 'w', force_zip64=True) as member:
        block = b'QQ ' * (1 << 20)
        for _ in range(85):
            member.write(block)
        member.write(b' 77777777\n')
# A sheet that says its one cell shows four thousand million times: no sheet is wider
# than 16384 columns, and the numbers come out as a sheet that wide shows them.
with zipfile.ZipFile(os.path.join(work, 'wide.ods'), 'w') as z:
    z.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet')
    z.writestr('content.xml', '<?xml version="1.0"?><office:document-content'
               ' xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
               ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
               ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>'
               '<table:table><table:table-row><table:table-cell table:number-columns-repeated="4000000000">'
               '<text:p>12345</text:p></table:table-cell></table:table-row></table:table>'
               '</office:spreadsheet></office:body></office:document-content>')
PY

# file | its messages' reason (English) | the numbers that still come out
cases=(
  "$fixtures/word.doc|save the .doc file as .docx before extracting|"
  "$fixtures/encrypted.zip|secret.txt: the file is protected by a password; save it without the password and try again|12345678\r\n"
  "$work/laughs.docx|the document's XML declares entities, which are refused as unsafe|"
  "$work/external.docx|the document's XML declares entities, which are refused as unsafe|"
  "$work/broken-xml.docx|the file is damaged or incomplete|55555\r\n66666\r\n"
  "$work/truncated.zip|word.docx: the file is damaged or incomplete|12345678\r\n87654321\r\n12345\r\n67890\r\n"
  "$work/hostile-name.zip|?[2J?evil.doc: save the .doc file as .docx before extracting|12121212\r\n"
)
for case in "${cases[@]}"; do
    IFS='|' read -r file reason numbers <<<"$case"
    [[ -e $file ]] || { fail "$file: no such fixture"; continue; }
    "$extract" "$file" >"$work/got" 2>"$work/err"
    status=$?
    [[ $status == 1 ]] || fail "$(basename "$file"): exit status $status, expected 1"
    want="morvane-extract: cannot read '$file': $reason"
    [[ $(cat "$work/err") == "$want" ]] || fail "$(basename "$file"): said '$(cat -v "$work/err")', expected '$want'"
    printf "$numbers" | cmp -s - "$work/got" || fail "$(basename "$file"): numbers '$(tr '\r\n' ' ,' <"$work/got")'"
done

# In the user's language. The machine may have no Chinese locale: the test compiles one.
mkdir "$work/locales"
localedef -i zh_CN -f UTF-8 "$work/locales/zh_CN.UTF-8" 2>/dev/null || fail "cannot compile the zh_CN.UTF-8 locale"
said=$(LOCPATH="$work/locales" LANGUAGE=zh_CN LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8 "$extract" "$fixtures/word.doc" 2>&1 >/dev/null)
[[ $said == *"请将 .doc 文件另存为 .docx 后再提取"* ]] || fail "word.doc in Chinese: '$said'"

# Memory stays bounded: a zip bomb's member and a large gzip through a pipe pass
# through a process held to 64 MiB of address space.
# A sanitized build (make check-sanitize sets ASAN_OPTIONS) reserves terabytes of
# address space for its shadow memory: there only the numbers are checked.
limited() {
  if [[ -n ${ASAN_OPTIONS:-} ]]; then
    "$extract" "$@"
    return
  fi
  (ulimit -v $((64 * 1024)) && ulimit -s 1024 && exec "$extract" "$@")
}
got=$(limited "$work/bomb.zip" | tr -d '\r')
[[ $got == 77777777 ]] || fail "bomb.zip: '$got'"
got=$(limited "$work/wide.ods" | tr -d '\r' | sort | uniq -c | awk '{print $1, $2}')
[[ $got == "16384 12345" ]] || fail "wide.ods: '$got'"
size=$((128 * 1024 * 1024))
got=$(yes 'QQ 123456789 好友' | head -c "$size" | gzip -1 | limited | md5sum)
want=$(yes 'QQ 123456789 好友' | head -c "$size" | "$extract" | md5sum)
[[ $got == "$want" ]] || fail "a large gzip through a pipe: the numbers differ"

# A plain text file stays plain, whatever its name or its look.
printf 'PK 12345\n' >"$work/notes.zip"
printf 'MIME-Version: 1.0\nSubject: 12345\n\n67890\n' >"$work/no-type.eml"
for file in "$work/notes.zip" "$work/no-type.eml"; do
    "$extract" "$file" >"$work/got" || fail "$(basename "$file"): failed"
    "$extract" <"$file" | cmp -s - "$work/got" || fail "$(basename "$file"): a pipe differs"
done
[[ $(tr -d '\r' <"$work/got" | paste -sd,) == 12345,67890 ]] || fail "no-type.eml is not read as text"

((failures == 0)) && echo "documents: all passed"
exit $((failures > 0))
