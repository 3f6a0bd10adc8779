#!/usr/bin/env bash
# The Windows window during a job that waits on its input (a pipe whose writer has
# gone silent), under Wine on a desktop of the test's own: the window's buttons take
# no clicks, its title bar still drags it, and the drag ends where the button is
# released; its close button then asks whether to stop and quit: 否 carries on with
# the job, and 是 gives it up: the program ends with exit code 0, nothing written.
#   during_a_job.sh BUILD_DIR LINUX_MORVANE_EXTRACT
# With MORVANE_SCREENSHOTS=FOLDER set it also leaves a picture of the question
# (win-close-question.png).
set -uo pipefail
build=$(realpath "${1:?usage: during_a_job.sh BUILD_DIR LINUX_MORVANE_EXTRACT}")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
source "$here/probe_lib.sh"

main=MorvaneWindow::Morvane
progress=MorvaneProgress::Morvane

desktop_start "$build/wine" || fail "no desktop to run on"
work=$desktop_dir/work
mkdir -p "$work/out"
output_win=$(winepath -w "$work/out/QQ号码.txt")

step "a job on a pipe that stays silent"
desktop_wine "$build/tests/pipe_writer.exe" morvane-silent </dev/null >"$work/pipe.log" 2>&1 &
wait_until "$patience" grep -q ready "$work/pipe.log" || fail "the pipe did not come up"
desktop_wine "$build/bin/morvane.exe" '\\.\pipe\morvane-silent' </dev/null >"$work/morvane.log" 2>&1 &
program=$!
probe wait "$main" "$patience" >/dev/null || fail "no window titled Morvane"
probe press "$main" 提取QQ || fail "could not press 提取QQ"
probe wait 另存为 "$patience" >/dev/null || fail "no save dialog"
probe set-name 另存为 "$output_win" || fail "could not type the name"
probe press 另存为 保存 || fail "could not press 保存"
probe gone 另存为 "$patience" || fail "the save dialog stayed"
probe wait "$progress" "$patience" >/dev/null || fail "no progress dialog"

step "the window's buttons take no clicks meanwhile"
probe press "$main" 提取QQ 0 2>/dev/null
[[ $? -eq 3 ]] || fail "提取QQ could be pressed during the job"

step "its title bar drags it, and the drag ends with the button's release"
before=$(probe wait "$main")
read -r x y < <(probe frame-point "$main" caption) || fail "no caption in the window's title bar"
xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 30)) $((y + 20)) mousemove $((x + 60)) $((y + 40)) mouseup 1
moved_to() { [[ $(field 5 "$(probe wait "$main")"),$(field 6 "$(probe wait "$main")") == "$1,$2" ]]; }
wait_until "$patience" moved_to $(($(field 5 "$before") + 60)) $(($(field 6 "$before") + 40)) ||
    fail "the window did not follow the drag: from $(field 5 "$before"),$(field 6 "$before") to $(field 5 "$(probe wait "$main")"),$(field 6 "$(probe wait "$main")")"
probe wait "$progress" 0 >/dev/null || fail "the progress dialog went although the job waits"

question="正在提取QQ号码，要停止提取并退出吗？"
# close_and_answer BUTTON: clicks the window's close button, checks the question it
# asks and answers it.
close_and_answer() {
    read -r x y < <(probe frame-point "$main" close) || fail "no close button in the window's title bar"
    xdotool mousemove "$x" "$y" click 1
    probe wait 提示 "$patience" >/dev/null || fail "closing during a job asked nothing"
    window_has_text 提示 "$question" || fail "the box does not say $question"
    if [[ -n ${MORVANE_SCREENSHOTS:-} && $1 == 否 ]]; then
        mkdir -p "$MORVANE_SCREENSHOTS"
        xdotool mousemove 0 0
        # Once painting has settled: two pictures in a row agree.
        local previous="" current
        for _ in $(seq 1 50); do
            current=$(import -window root png:- | md5sum)
            [[ $current == "$previous" ]] && break
            previous=$current
            sleep 0.1
        done
        import -window root "$MORVANE_SCREENSHOTS/win-close-question.png"
    fi
    probe press 提示 "$1" || fail "could not press $1"
}

step "its close button asks first; 否 carries on with the job"
close_and_answer 否
probe gone 提示 "$patience" || fail "the question stayed after 否"
kill -0 "$program" 2>/dev/null || fail "否 ended the program"
probe wait "$progress" 0 >/dev/null || fail "否 ended the job"
[[ ! -e $work/out/QQ号码.txt ]] || fail "否 ended the job: its output is there"

step "closed again, 是 gives the job up and ends the program"
close_and_answer 是
program_ends "$program" || fail "the program did not end after 是"
[[ $code -eq 0 ]] || fail "exit code $code"
[[ -z $(ls -A "$work/out") ]] || fail "the job given up left: $(ls -A "$work/out")"
echo "PASS"
