#!/usr/bin/env bash
# An input that has nothing to hand out (a FIFO no one writes to): the window stays
# alive, the progress dialog comes up with a moving bar, and Cancel ends the job at
# once, its partial file gone; nothing is committed. A second job on the same FIFO,
# whose writer comes only then, gets every number: the job given up took none.
# Closing the window during such a job asks first: 否, the default, carries on
# with the job; 是 ends the program with exit code 0 and nothing written.
source "$(dirname "$0")/lib.sh"

use_program "$1"

use_chinese_qt_dialogs

fifo="$E2E_TMP/聊天.fifo"
mkfifo "$fifo"
mkdir -p "$E2E_TMP/out"

# start_job: starts the program with the FIFO chosen and extracts into out/, then
# prints the progress dialog once it is up beside the main window.
start_job() {
    (cd "$E2E_TMP" && exec "$program" "$fifo") >>"$E2E_TMP/program.log" 2>&1 &
    pid=$!
    track "$pid"
    window=$(wait_window "$pid" '^Morvane$')
    extract_again
}

# extract_again: 提取QQ in the running window, saving to out/numbers.txt; sets
# progress to the progress dialog once it is up.
extract_again() {
    local dialog ids
    click_at "$window" $((104 + 76)) $((56 + 40))  # 按钮2 提取QQ
    dialog=$(wait_window "$pid" '^另存为$')
    enter_text "$dialog" "$E2E_TMP/out/numbers.txt"
    xdotool key Return
    wait_window_gone "$dialog"
    # The progress dialog carries the window's title.
    ids=$(wait_windows "$pid" '^Morvane$' 2)
    progress=$(grep -vx "$window" <<<"$ids" | head -n 1)
}

start_xvfb 1024x768

# Cancel while nothing has been written, nor has any writer come.
start_job
read -r _ _ pw ph <<<"$(window_geometry "$progress")"
((pw > 0 && ph > 0)) || fail "no progress dialog"
# 取消 sits in the dialog's bottom-right corner.
click_at "$progress" $((pw - 45)) $((ph - 20))
wait_window_gone "$progress"
alive "$pid" || fail "cancelling ended the program"
expect_no_window "$pid" '^提示$' 1
[[ -z $(ls -A "$E2E_TMP/out") ]] || fail "a cancelled job left: $(ls -A "$E2E_TMP/out")"

# The next job on the same FIFO, its writer coming only now, gets every number.
extract_again
for ((line = 0; line < 20000; line++)); do
    printf '群成员 %d 说：你好\n' $((100000 + line))
done >"$fifo"
box=$(wait_window "$pid" '^提示$' 60)
[[ $(message_text "$box") == "完成！" ]] || fail "the second job did not say 完成！"
xdotool key Return
wait_window_gone "$box"
expected=$(for ((line = 0; line < 20000; line++)); do printf '%d\r\n' $((100000 + line)); done)
[[ $(cat "$E2E_TMP/out/numbers.txt") == "$expected" ]] ||
    fail "the second job's output holds $(wc -l <"$E2E_TMP/out/numbers.txt") lines, not the 20000 written"
rm "$E2E_TMP/out/numbers.txt"
# The window is still there and answers.
xdotool windowfocus --sync "$window" key Escape
wait_exit "$pid"
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE after Esc, expected 0"

# Closing the window while the job waits for a writer that never comes.
start_job
close_window "$window"
box=$(wait_window "$pid" '^提示$')
question=$(message_text "$box")
[[ $question == "正在提取QQ号码，要停止提取并退出吗？" ]] || fail "closing during a job asked \"$question\""
xdotool key Return
wait_window_gone "$box"
alive "$pid" || fail "否 ended the program"
[[ $(xwininfo -id "$progress" | awk '/Map State:/ {print $3}') == IsViewable ]] || fail "否 ended the job"
[[ -z $(ls -A "$E2E_TMP/out") ]] || fail "否 left: $(ls -A "$E2E_TMP/out")"
close_window "$window"
box=$(wait_window "$pid" '^提示$')
xdotool windowfocus --sync "$box" key y  # 是(Y)
wait_exit "$pid"
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE after closing during a job, expected 0"
[[ -z $(ls -A "$E2E_TMP/out") ]] || fail "closing during a job left: $(ls -A "$E2E_TMP/out")"
echo "e2e slow input: ok"
