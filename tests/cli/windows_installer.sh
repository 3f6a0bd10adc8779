#!/usr/bin/env bash
# The installer under Wine, as a silent install and uninstall do it: the programs in
# the chosen folder, the Start-menu shortcut when there is a desktop program, the
# entry Windows lists under installed apps; a second install upgrading the first where
# it is; and all of it, the program's settings too, gone again afterwards.
# Arguments: setup.exe, the build's bin folder, the command that runs a Windows
# program (scripts/wine-run WINE_DIR).
set -uo pipefail

setup=${1:?usage: windows_installer.sh SETUP_EXE BIN_DIR WINE_RUN...}
bin=${2:?usage: windows_installer.sh SETUP_EXE BIN_DIR WINE_RUN...}
shift 2
wine_run=("$@")
((${#wine_run[@]} > 0)) || { echo "usage: windows_installer.sh SETUP_EXE BIN_DIR WINE_RUN..." >&2; exit 2; }
failures=0
# What wine-run says of a failed start of Wine goes to the test's own standard error.
exec {wine_run_notes}>&2
export WINE_RUN_NOTES=/dev/fd/$wine_run_notes
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The installer takes the folder after /D= as it is, quotes and all, so the
# folder has no space (Wine would quote it), but a Chinese name.
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-安装.XXXXXX")
trap 'rm -rf "$work"' EXIT
folder=$work/程序
windows_folder="Z:${folder//\//\\}"  # Wine's drive Z: is the root of the file system

windows() {  # EXPECTED_CODE NAME PROGRAM ARGUMENTS...: runs it under Wine
  local code=$1 name=$2
  shift 2
  "${wine_run[@]}" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [[ $got == "$code" ]] || fail "$name: exit $got, expected $code; command: ${wine_run[*]} $*; output: $(cat "$work/out" "$work/err")"
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvane'
shortcut=$("${wine_run[@]}" winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Morvane QQ号码提取.lnk' 2>/dev/null)
default_folder=$("${wine_run[@]}" winepath -u 'C:\Program Files\Morvane' 2>/dev/null)
settings_key='HKCU\Software\Morvane'
[[ -n $shortcut ]] || fail "winepath gave no path for the Start menu"
programs=(morvane-extract.exe)
[[ -f $bin/morvane.exe ]] && programs+=(morvane.exe)

windows 0 "install" "$setup" /S "/D=$windows_folder"
for program in "${programs[@]}" uninstall.exe; do
  [[ -f $folder/$program ]] || fail "install: no $program in $folder: $(ls -A "$folder" 2>&1)"
done
for program in "${programs[@]}"; do
  cmp -s "$folder/$program" "$bin/$program" || fail "install: $program differs from the build's"
done
if [[ " ${programs[*]} " == *" morvane.exe "* ]]; then
  [[ -f $shortcut ]] || fail "install: no Start-menu shortcut at $shortcut"
fi
windows 0 "uninstall entry" reg query "$uninstall_key" /v QuietUninstallString
grep -q 'uninstall.exe" /S' "$work/out" || fail "uninstall entry: $(cat "$work/out")"
windows 0 "installed program" "$folder/morvane-extract.exe" --version
# Its Chinese catalog is found beside it (Wine's display language here is Chinese).
windows 0 "installed program's language" "$folder/morvane-extract.exe" --help
[[ $(head -n 1 "$work/out" | tr -d '\r') == "Usage: morvane-extract [选项]"* ]] ||
  fail "installed program's language: its help starts '$(head -n 1 "$work/out")'"
windows 0 "estimated size" reg query "$uninstall_key" /v EstimatedSize
grep -q 'EstimatedSize.*REG_DWORD' "$work/out" || fail "estimated size: $(cat "$work/out")"

# Installed again without a folder: the copy there is upgraded, none made beside it.
echo stale >"$folder/morvane-extract.exe"
windows 0 "reinstall" "$setup" /S
cmp -s "$folder/morvane-extract.exe" "$bin/morvane-extract.exe" || fail "reinstall: the copy in $folder was not upgraded"
[[ -n $default_folder && ! -e $default_folder ]] || fail "reinstall: a second copy went to $default_folder"

# The program's settings go with it.
windows 0 "settings" reg add "$settings_key\Morvane" /v LastFolder /d 'C:\' /f

# The uninstaller hands over to a copy of itself and returns at once; the copy
# removes the files a moment later.
windows 0 "uninstall" "$folder/uninstall.exe" /S
for _ in $(seq 300); do
  if [[ ! -e $folder ]] && ! "${wine_run[@]}" reg query "$uninstall_key" >/dev/null 2>&1 &&
    ! "${wine_run[@]}" reg query "$settings_key" >/dev/null 2>&1; then break; fi
  sleep 0.2
done
[[ ! -e $folder ]] || fail "uninstall: $folder is still there: $(ls -A "$folder")"
[[ ! -e $shortcut ]] || fail "uninstall: the Start-menu shortcut is still there"
windows 1 "uninstall entry removed" reg query "$uninstall_key"
windows 1 "settings removed" reg query "$settings_key"

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "the installer installs and uninstalls silently"
