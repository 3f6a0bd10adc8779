#!/usr/bin/env bash
# The menu entry: valid for the desktop, and pointing at an icon we ship and a
# program we build (a typo in either leaves a blank or dead menu item that no
# validator notices).
# Argument 1: the build's bin folder.
set -euo pipefail

bin=${1:?usage: desktop_entry.sh BIN_DIR}
dist=$(cd "$(dirname "$0")/../../dist" && pwd)
id=example.morvane.Morvane
entry=$dist/$id.desktop
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

command -v desktop-file-validate >/dev/null ||
  { echo "FAIL: desktop-file-validate missing (Debian desktop-file-utils, see scripts/install-deps)" >&2; exit 1; }

# desktop-file-validate exits 0 on mere hints; a warning is just as much a fault here.
if ! report=$(desktop-file-validate "$entry" 2>&1) || [[ -n $report ]]; then
  fail "desktop-file-validate: $report"
fi

key() { sed -n "s/^$1=//p" "$entry"; }

[[ $(key Type) == Application ]] || fail "Type is '$(key Type)'"
[[ $(key Name) == Morvane ]] || fail "Name is '$(key Name)'"
[[ $(key Terminal) == false ]] || fail "Terminal is '$(key Terminal)'"
[[ $(key Categories) == "Utility;TextTools;" ]] || fail "Categories is '$(key Categories)'"
for k in 'Name\[zh_CN\]' 'Comment\[zh_CN\]' Comment GenericName; do
  [[ -n $(key "$k") ]] || fail "$k is missing"
done
# The Chinese texts must be real characters, not mojibake or escapes.
key 'Name\[zh_CN\]' | LC_ALL=C.UTF-8 grep -qP '\p{Han}' || fail "Name[zh_CN] holds no Chinese: '$(key 'Name\[zh_CN\]')'"

icon=$(key Icon)
[[ $icon == "$id" ]] || fail "Icon is '$icon', the icons are installed as $id"
for f in "$dist/$icon.svg" "$dist/icons/48x48/$icon.png" "$dist/icons/256x256/$icon.png"; do
  [[ -f $f ]] || fail "no icon file $f"
done

program=$(key Exec | awk '{print $1}')
[[ $program == morvane ]] || fail "Exec runs '$program'"
# "Open with Morvane", every chosen file handed over on the command line.
[[ $(key Exec) == "morvane %F" ]] || fail "Exec is '$(key Exec)', expected 'morvane %F'"

# Installed beside a text editor on a desktop that set no default of its own, text
# files still open in the editor. The desktop asks the user's and the system's
# mimeapps.list first, and without an answer takes the first entry that names the
# type in mimeinfo.cache, sorted by file name, where ours would come before most.
if command -v xdg-mime >/dev/null && command -v update-desktop-database >/dev/null; then
  desk=$(mktemp -d)
  trap 'rm -rf "$desk"' EXIT
  mkdir -p "$desk/share/applications" "$desk/home" "$desk/bin"
  cp "$entry" "$desk/share/applications/"
  printf '[Desktop Entry]\nType=Application\nName=Vim\nExec=vim %%F\nMimeType=text/plain;\n' \
    >"$desk/share/applications/vim.desktop"
  printf '#!/bin/sh\n' >"$desk/bin/vim" && cp "$desk/bin/vim" "$desk/bin/morvane" && chmod +x "$desk/bin/"*
  update-desktop-database "$desk/share/applications"
  on_desk() {
    env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
      HOME="$desk/home" XDG_CONFIG_HOME="$desk/home/.config" XDG_CONFIG_DIRS="$desk/etc" \
      XDG_DATA_HOME="$desk/home/.local/share" XDG_DATA_DIRS="$desk/share" PATH="$desk/bin:$PATH" "$@"
  }
  default=$(on_desk xdg-mime query default text/plain)
  [[ $default == vim.desktop ]] || fail "xdg-mime picks '$default' for text files, not the editor"
  # GLib's choice (GNOME, and most file managers) follows the same lists.
  if command -v gio >/dev/null; then
    default=$(on_desk gio mime text/plain | sed -n '1s/.*: //p')
    [[ $default == vim.desktop ]] || fail "GLib picks '$default' for text files, not the editor"
  fi
else
  fail "xdg-mime or update-desktop-database missing (xdg-utils, desktop-file-utils)"
fi
if [[ -e $bin/morvane ]]; then
  [[ -x $bin/$program ]] || fail "Exec runs '$program', which the build does not make"
fi

((failures == 0)) || exit 1
echo "desktop entry OK"
