#!/usr/bin/env bash
# `morvane FILE` from a folder of the user's: the file is chosen at start, 提取QQ
# extracts it, and the save dialog starts beside it, so a bare name lands there.
# The next run's open dialog starts in that folder too.
source "$(dirname "$0")/lib.sh"

use_program "$1"

use_chinese_qt_dialogs

folder="$E2E_TMP/聊天 记录"
mkdir -p "$folder"
printf '群号 12345，联系 0067890\r\n' >"$folder/导出.txt"

start_xvfb 1024x768
# Started in the file's folder with a relative name; the program's own working
# directory moves to its executable's folder, the name keeps its meaning.
(cd "$folder" && exec "$program" 导出.txt) >"$E2E_TMP/program.log" 2>&1 &
pid=$!
track "$pid"
window=$(wait_window "$pid" '^Morvane$')

click_at "$window" $((104 + 76)) $((56 + 40))  # 按钮2 提取QQ
dialog=$(wait_window "$pid" '^另存为$')
xdotool windowfocus --sync "$dialog"
name=$(copy_focused_text)
[[ $name == "QQ号码.txt" ]] || fail "the save dialog proposes \"$name\", expected \"QQ号码.txt\""
enter_text "$dialog" "numbers.txt"
xdotool key Return
wait_window_gone "$dialog"

box=$(wait_window "$pid" '^提示$')
[[ $(message_text "$box") == "完成！" ]] || fail "no 完成！ after extracting the command line's file"
xdotool windowfocus --sync "$box" key Return
wait_window_gone "$box"
[[ $(cat "$folder/numbers.txt") == $'12345\r\n67890\r' ]] || fail "numbers.txt holds: $(od -c "$folder/numbers.txt")"
[[ ! -e "$bin/numbers.txt" ]] || fail "the output went to the program's folder"

# The folder is remembered for the next run's open dialog.
grep -qF "LastFolder=$folder" "$XDG_CONFIG_HOME/Morvane/Morvane.conf" ||
    fail "the folder is not remembered: $(cat "$XDG_CONFIG_HOME/Morvane/Morvane.conf" 2>&1)"

xdotool windowfocus --sync "$window" key Escape
wait_exit "$pid"
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE after Esc, expected 0"
echo "e2e file on the command line: ok"
