#!/usr/bin/env bash
# A folder longer than the system's file dialogs can start in (over MAX_PATH), under
# Wine on a desktop of the test's own: started with a file in it, the program
# extracts through a save dialog that starts elsewhere, and never remembers that
# folder; a remembered folder that long is passed over by the open dialog.
#   long_folder.sh BUILD_DIR LINUX_MORVANE_EXTRACT
set -uo pipefail
build=$(realpath "${1:?usage: long_folder.sh BUILD_DIR LINUX_MORVANE_EXTRACT}")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
source "$here/probe_lib.sh"

settings='HKCU\Software\Morvane\Morvane'
remembered() { wine reg query "$settings" /v LastFolder </dev/null 2>/dev/null | tr -d '\r'; }

desktop_start "$build/wine" || fail "no desktop to run on"
work=$desktop_dir/work
first=$(printf '聊天记录%.0s' {1..20})
second=$(printf 'a%.0s' {1..200})
long_folder="$work/$first/$second"
mkdir -p "$long_folder" "$work/out"
printf '联系QQ：123456，备用 0987654321\r\n' >"$long_folder/号码.txt"
# winepath cuts its answer at MAX_PATH.
long_folder_win="$(winepath -w "$work")\\$first\\$second"
((${#long_folder_win} > 300)) || fail "the folder is only ${#long_folder_win} characters long"
output_win=$(winepath -w "$work/out/QQ号码.txt")

step "started with a file in the long folder, 提取QQ goes through the save dialog"
desktop_wine "$build/bin/morvane.exe" "$long_folder_win\\号码.txt" </dev/null >"$work/morvane.log" 2>&1 &
program=$!
probe wait Morvane "$patience" >/dev/null || fail "no window titled Morvane"
wait_until "$patience" window_has_text Morvane "$long_folder_win\\号码.txt" || fail "the file was not chosen"
probe press Morvane 提取QQ || fail "could not press 提取QQ"
probe wait 另存为 "$patience" >/dev/null || fail "no save dialog (the program said: $(cat "$work/morvane.log"))"
probe set-name 另存为 "$output_win" || fail "could not type the name"
probe press 另存为 保存 || fail "could not press 保存"
probe wait 提示 "$patience" >/dev/null || fail "no box after saving"
window_has_text 提示 "完成！" || fail "the box does not say 完成！"
probe press 提示 确定 || fail "could not close the box"
cmp -s "$work/out/QQ号码.txt" <(printf '123456\r\n987654321\r\n') ||
    fail "the output holds: $(od -c "$work/out/QQ号码.txt" 2>&1)"
# Its ASCII part, which the registry tool prints whatever the console's code page.
remembered | grep -qF "$second" && fail "the long folder was remembered"
probe key Morvane Esc || fail "could not press Esc in the window"
program_ends "$program" || fail "the program did not end after Esc"
[[ $code -eq 0 ]] || fail "exit code $code"

step "a long folder remembered from before is passed over by the open dialog"
wine reg add "$settings" /v LastFolder /d "$long_folder_win" /f </dev/null >/dev/null 2>&1 ||
    fail "could not plant the remembered folder"
desktop_wine "$build/bin/morvane.exe" </dev/null >"$work/morvane-remembered.log" 2>&1 &
program=$!
probe wait Morvane "$patience" >/dev/null || fail "no window titled Morvane"
probe press Morvane 选择文件 || fail "could not press 选择文件"
probe wait 打开 "$patience" >/dev/null || fail "no open dialog (the program said: $(cat "$work/morvane-remembered.log"))"
probe press 打开 取消 || fail "could not press 取消"
probe gone 打开 "$patience" || fail "the open dialog stayed"
probe key Morvane Esc || fail "could not press Esc in the window"
program_ends "$program" || fail "the program did not end after Esc"
[[ $code -eq 0 ]] || fail "exit code $code"
echo "PASS"
