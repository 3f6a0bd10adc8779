#!/usr/bin/env bash
# `cmake --install` into a scratch root puts every file where a Linux desktop
# and a distribution look for it, and the installed command-line program runs
# from there; the Debian package built from it passes lintian.
# Argument 1: the build's bin folder; the build folder is its parent.
set -euo pipefail

bin=${1:?usage: install_layout.sh BIN_DIR}
build=$(cd "$bin/.." && pwd)
id=example.morvane.Morvane
# A space in the root catches install rules that split paths.
root=$(mktemp -d "${TMPDIR:-/tmp}/morvane install.XXXXXX")
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

DESTDIR=$root cmake --install "$build" --prefix /usr >"$root.log" 2>&1 ||
  { cat "$root.log" >&2; rm -f "$root.log"; echo "FAIL: cmake --install" >&2; exit 1; }
rm -f "$root.log"
usr=$root/usr

expect_file() { [[ -f $usr/$1 ]] || fail "missing /usr/$1"; }
expect_png() {
  expect_file "$1"
  [[ -f $usr/$1 ]] || return 0
  file -b "$usr/$1" | grep -q "PNG image data, $2 x $2," || fail "/usr/$1 is not a $2×$2 PNG: $(file -b "$usr/$1")"
}

[[ -x $usr/bin/morvane-extract ]] || fail "missing /usr/bin/morvane-extract"
if [[ -e $bin/morvane ]]; then
  [[ -x $usr/bin/morvane ]] || fail "missing /usr/bin/morvane"
  expect_file "share/applications/$id.desktop"
  expect_file "share/icons/hicolor/scalable/apps/$id.svg"
  expect_png "share/icons/hicolor/48x48/apps/$id.png" 48
  expect_png "share/icons/hicolor/256x256/apps/$id.png" 256
else
  echo "note: built without the desktop program; its files are not checked"
fi

man_pages=(morvane-extract)
[[ -e $bin/morvane ]] && man_pages+=(morvane)
# In English, and in Chinese where `man -L zh_CN` looks for it.
for section in man1 zh_CN/man1; do
  for name in "${man_pages[@]}"; do
    page=$(ls "$usr/share/man/$section/$name.1"* 2>/dev/null | head -n 1 || true)
    if [[ -z $page ]]; then
      fail "missing /usr/share/man/$section/$name.1(.gz)"
    elif command -v man >/dev/null; then
      warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man cannot show $page"
      [[ -z $warnings ]] || fail "$section/$name.1 warnings: $warnings"
    fi
  done
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
doc=share/doc/morvane
expect_file "$doc/copyright"
if [[ -f $usr/$doc/copyright ]]; then
  grep -qx 'License: MIT' "$usr/$doc/copyright" || fail "/usr/$doc/copyright does not name the MIT licence"
  # morvane-extract has CLI11 compiled in: its notice and licence go with it.
  grep -q 'CLI11' "$usr/$doc/copyright" && grep -qx 'License: BSD-3-clause' "$usr/$doc/copyright" ||
    fail "/usr/$doc/copyright does not name CLI11 and its licence"
  # A program with libarchive linked into it (no shared libarchive among the libraries
  # it loads, yet its version text inside it) carries libarchive's notice too.
  for program in "$usr"/bin/*; do
    readelf -d "$program" | grep -q 'NEEDED.*libarchive' && continue
    grep -qa 'libarchive [0-9]' "$program" || continue
    grep -q 'libarchive' "$usr/$doc/copyright" && grep -qx 'License: BSD-2-clause' "$usr/$doc/copyright" ||
      fail "$(basename "$program") has libarchive linked in, but /usr/$doc/copyright does not name it and its licence"
  done
fi
expect_file "$doc/changelog.gz"
changelog_version= changelog_date=
if [[ -f $usr/$doc/changelog.gz ]]; then
  gzip -dc "$usr/$doc/changelog.gz" >"$root/changelog"
  changelog_version=$(dpkg-parsechangelog -l "$root/changelog" -S Version)
  changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$root/changelog" -S Date)" +%F)
  [[ $changelog_version == "$version" ]] || fail "the changelog's latest entry is $changelog_version, the project is $version"
fi

metainfo=share/metainfo/$id.metainfo.xml
if [[ -e $bin/morvane ]]; then
  expect_file "$metainfo"
  # morvane.example is a reserved name that never resolves, so the links are
  # not fetched (--no-net); and "example" is no top-level domain the validator
  # knows, which alone makes it doubt that the id is a reversed domain name.
  out=$(appstreamcli validate --strict --no-net --override=cid-maybe-not-rdns=pedantic "$usr/$metainfo" 2>&1) ||
    fail "appstreamcli validate: $out"
  release=$(grep -o '<release version="[^"]*" date="[^"]*"' "$usr/$metainfo" | head -n 1)
  [[ $release == "<release version=\"$changelog_version\" date=\"$changelog_date\"" ]] ||
    fail "the metainfo's latest release ($release) is not the changelog's ($changelog_version, $changelog_date)"
fi

# lintian is what a distribution runs on the package, on a .deb built here so
# that it holds this build and no earlier one.
if cpack -G DEB -B "$root/package" --config "$build/CPackConfig.cmake" >"$root/cpack.log" 2>&1; then
  deb=$(ls "$root"/package/*.deb)
  out=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian $(basename "$deb"): $out"
else
  fail "cpack: $(cat "$root/cpack.log")"
fi

# Installed programs must not lean on the build tree (a shared library of ours
# that is not installed, a build RPATH).
for program in "$usr"/bin/*; do
  missing=$(ldd "$program" 2>&1 | grep 'not found' || true)
  [[ -z $missing ]] || fail "$(basename "$program") needs libraries that are not installed: $missing"
  if readelf -d "$program" 2>/dev/null | grep -qE '\((RPATH|RUNPATH)\).*'"$build"; then
    fail "$(basename "$program") keeps an RPATH into the build folder"
  fi
done

if [[ -x $usr/bin/morvane-extract ]]; then
  out=$("$usr/bin/morvane-extract" --version 2>&1) || fail "installed morvane-extract --version failed: $out"
  [[ $out == *"$version"* ]] || fail "installed morvane-extract --version says '$out', the project is $version"
  got=$(printf 'QQ:0012345 x 678\n' | "$usr/bin/morvane-extract" | od -An -c | tr -s ' ')
  want=$(printf '12345\r\n' | od -An -c | tr -s ' ')
  [[ $got == "$want" ]] || fail "installed morvane-extract wrote '$got', expected '$want'"
  # Its Chinese catalog, found from where the program is, as from the build folder.
  expect_file share/locale/zh_CN/LC_MESSAGES/morvane-extract.mo
  mkdir "$root/locales"
  localedef -i zh_CN -f UTF-8 "$root/locales/zh_CN.UTF-8" 2>/dev/null || fail "cannot compile the zh_CN.UTF-8 locale"
  usage=$(LOCPATH="$root/locales" LC_ALL=zh_CN.UTF-8 "$usr/bin/morvane-extract" --help | head -n 1)
  [[ $usage == "Usage: morvane-extract [选项]"* ]] || fail "installed morvane-extract speaks no Chinese: '$usage'"
fi

((failures == 0)) || exit 1
echo "install layout OK"
