#!/usr/bin/env bash
# Every library linked into a shipped Windows program has its notice in
# THIRD-PARTY-NOTICES.txt, and both licence files travel in the zip. The linker's
# map of each program lists the archives it took members from; each archive is
# either the project's own or belongs to a library with a section in the notices.
# Arguments: the notices file, the zip, then each program (its map beside it).
set -uo pipefail

notices=${1:?usage: windows_notices.sh NOTICES ZIP PROGRAM...}
zip=${2:?usage: windows_notices.sh NOTICES ZIP PROGRAM...}
shift 2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

has_section() { grep -qx "== $1 ==" "$notices"; }

# Which notice covers an archive (its path as the map gives it); "own" for the
# project's, "gcc" for the GCC runtime, whose exception asks for none.
notice_for() {
  case $(basename "$1") in
    libmorvane_*.a) echo own; return ;;
    libpcre2-*.a) echo PCRE2; return ;;
    libarchive.a) echo libarchive; return ;;
    libexpat.a) echo expat; return ;;
    # MinGW's zlib sits among the runtime's libraries, below, but has its own notice.
    libz.a) echo zlib; return ;;
    liblzma.a) echo "XZ Utils"; return ;;
    libbz2.a) echo bzip2; return ;;
    libwinpthread.a | libpthread.a) echo winpthreads; return ;;
  esac
  case $1 in
    */lib/gcc/x86_64-w64-mingw32/*) echo gcc ;;
    # The C runtime and the system's import libraries: the MinGW-w64 runtime's.
    */x86_64-w64-mingw32/lib/*) echo "MinGW-w64 runtime" ;;
    *) echo unknown ;;
  esac
}

for program in "$@"; do
  name=$(basename "$program")
  map=$program.map
  [[ -f $map ]] || { fail "$name: no linker map $map"; continue; }
  archives=$(grep -o '[^ ()]*\.a(' "$map" | sed 's/($//' | sort -u)
  [[ -n $archives ]] || fail "$name: its map names no archive"
  while read -r archive; do
    [[ -n $archive ]] || continue
    notice=$(notice_for "$archive")
    case $notice in
      own | gcc) ;;
      unknown) fail "$name: linked with $archive, which no notice covers" ;;
      *) has_section "$notice" || fail "$name: linked with $archive, but the notices have no '$notice' section" ;;
    esac
  done <<<"$archives"
  # A header-only library leaves no archive: its code is in the program's own objects.
  if [[ $name == morvane-extract.exe ]]; then
    has_section CLI11 || fail "$name: CLI11 is compiled in, but the notices have no section for it"
  fi
done

listing=$(unzip -Z1 "$zip")
for file in LICENSE THIRD-PARTY-NOTICES.txt locale/zh_CN/LC_MESSAGES/morvane-extract.mo; do
  grep -q "/$file\$" <<<"$listing" || fail "$(basename "$zip") holds no $file"
done

((failures == 0)) || exit 1
echo "every linked library has its notice"
