#!/usr/bin/env bash
# The Windows program as a user meets it, under Wine on a desktop of the test's own:
# the window comes up titled "Morvane" at its outer size, centred; 提取QQ without a
# file warns; a file from a folder with a Chinese name goes through the save dialog
# to QQ号码.txt and "完成！", with the same bytes as the Linux program writes; a
# cancelled save writes nothing; the link opens its address in the web browser (a
# stand-in that records it); Esc ends the program with exit code 0; started with a
# file's name, the program comes up with that file chosen.
#   user_journey.sh BUILD_DIR LINUX_MORVANE_EXTRACT
# With MORVANE_SCREENSHOTS=FOLDER set it also leaves pictures of the window at rest,
# the save dialog and "完成！" there (win-*.png).
set -uo pipefail
build=$(realpath "${1:?usage: user_journey.sh BUILD_DIR LINUX_MORVANE_EXTRACT}")
linux_extract=$(realpath "${2:?usage: user_journey.sh BUILD_DIR LINUX_MORVANE_EXTRACT}")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
source "$here/probe_lib.sh"

# control_line WINDOW CLASS TEXT: the probe's line for that control of the window.
control_line() { probe texts "$1" | awk -F'\t' -v c="$2" -v t="$3" '$1 == c && $9 == t' | head -1; }

desktop_start "$build/wine" || fail "no desktop to run on"
work=$desktop_dir/work
input_folder="$work/输入 资料"
output_folder="$work/输出 结果"
mkdir -p "$input_folder" "$output_folder"
# Numbers among Chinese text, CR LF and LF lines, a leading zero, a run too short,
# one too long for the others to be cut from it, a number at the very end.
printf '联系QQ：123456，备用 0987654321\r\n群号 1234 不算；2345678901234567890\n末尾12345' >"$input_folder/号码.txt"
"$linux_extract" -o "$work/expected.txt" "$input_folder/号码.txt" || fail "the Linux program did not run"
input_win=$(desktop_wine winepath -w "$input_folder/号码.txt")
output_win=$(desktop_wine winepath -w "$output_folder/QQ号码.txt")
cancelled_win=$(desktop_wine winepath -w "$output_folder/取消.txt")

# The stand-in browser: the shell's program for web addresses in this prefix.
recorder_win=$(desktop_wine winepath -w "$build/tests/url_recorder.exe")
record_win=$(desktop_wine winepath -w "$work/opened.txt")
for scheme in http https; do
    desktop_wine reg add "HKCR\\$scheme\\shell\\open\\command" /ve /d "\"$recorder_win\" \"$record_win\" \"%1\"" /f \
        </dev/null >/dev/null 2>&1 || fail "could not register the stand-in browser"
done

step "the window comes up titled Morvane, 368x241, centred"
desktop_wine "$build/bin/morvane.exe" </dev/null >"$work/morvane.log" 2>&1 &
program=$!
window=$(probe wait Morvane "$patience") || fail "no window titled Morvane"
read -r screen_width screen_height < <(probe screen)
[[ $(field 1 "$window") == MorvaneWindow ]] || fail "the window's class: $window"
[[ $(field 7 "$window")x$(field 8 "$window") == 368x241 ]] || fail "outer size $(field 7 "$window")x$(field 8 "$window")"
[[ $(field 5 "$window"),$(field 6 "$window") == $(((screen_width - 368) / 2)),$(((screen_height - 241) / 2)) ]] ||
    fail "not centred on the ${screen_width}x$screen_height screen: at $(field 5 "$window"),$(field 6 "$window")"
# What the X server shows: Wine draws the frame, so the X window is the outer frame.
x_window=$(xdotool search --name '^Morvane$' | head -1)
geometry=$(xwininfo -id "$x_window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width/ {w=$2} /Height/ {h=$2} END {print x "," y " " w "x" h}')
[[ $geometry == "$(field 5 "$window"),$(field 6 "$window") 368x241" ]] || fail "the X window: $geometry"
shot window "$window"

step "提取QQ without a file: 请选择文件！"
probe press Morvane 提取QQ || fail "could not press 提取QQ"
probe wait 提示 "$patience" >/dev/null || fail "no box after 提取QQ without a file"
window_has_text 提示 "请选择文件！" || fail "the box does not say 请选择文件！"
probe press Morvane 提取QQ 0 2>/dev/null
[[ $? -eq 3 ]] || fail "the probe pressed a button of a window that a modal box blocks"
probe press 提示 确定 || fail "could not close the box"
probe gone 提示 "$patience" || fail "the box stayed"

step "choosing a file in a folder with a Chinese name"
probe press Morvane 选择文件 || fail "could not press 选择文件"
probe wait 打开 "$patience" >/dev/null || fail "no open dialog"
probe set-name 打开 "$input_win" || fail "could not type the name"
probe press 打开 打开 || fail "could not press 打开"
probe gone 打开 "$patience" || fail "the open dialog stayed"
wait_until "$patience" window_has_text Morvane "$input_win" || fail "the path box does not show $input_win"

step "extracting through the save dialog to QQ号码.txt"
probe press Morvane 提取QQ || fail "could not press 提取QQ"
dialog=$(probe wait 另存为 "$patience") || fail "no save dialog"
name_field=$(probe texts 另存为 | awk -F'\t' '$2 == 1148' | head -1)
[[ $(field 9 "$name_field") == QQ号码.txt ]] || fail "the save dialog proposes '$(field 9 "$name_field")'"
shot save-dialog "$dialog"
probe set-name 另存为 "$output_win" || fail "could not type the name"
probe press 另存为 保存 || fail "could not press 保存"
box=$(probe wait 提示 "$patience") || fail "no box after saving"
window_has_text 提示 "完成！" || fail "the box does not say 完成！"
shot done "$window" "$box"
probe press 提示 确定 || fail "could not close the box"
probe gone 提示 "$patience" || fail "the box stayed"
cmp "$output_folder/QQ号码.txt" "$work/expected.txt" || fail "the output differs from the Linux program's"

step "a cancelled save writes nothing"
probe press Morvane 提取QQ || fail "could not press 提取QQ"
probe wait 另存为 "$patience" >/dev/null || fail "no save dialog"
probe set-name 另存为 "$cancelled_win" || fail "could not type the name"
probe press 另存为 取消 || fail "could not press 取消"
probe gone 另存为 "$patience" || fail "the save dialog stayed"
[[ ! -e "$output_folder/取消.txt" ]] || fail "the cancelled save wrote a file"
cmp -s "$output_folder/QQ号码.txt" "$work/expected.txt" || fail "the cancelled save changed the earlier output"

step "the link opens its address in the web browser"
link=$(probe texts Morvane | awk -F'\t' '$1 == "MorvaneHyperlink"' | head -1)
[[ -n $link ]] || fail "no link in the window"
xdotool mousemove $(($(field 5 "$link") + $(field 7 "$link") / 2)) $(($(field 6 "$link") + $(field 8 "$link") / 2)) click 1
wait_until "$patience" grep -qxF "https://morvane.example" "$work/opened.txt" 2>/dev/null ||
    fail "the browser was not given the address (it got: $(cat "$work/opened.txt" 2>/dev/null))"
[[ $(wc -l <"$work/opened.txt") -eq 1 ]] || fail "the address was opened more than once"
probe list | grep -q $'\t提示$' && fail "a box came up after the cancel"

step "Esc ends the program with exit code 0"
probe key Morvane Esc || fail "could not press Esc in the window"
wait_until "$patience" bash -c "! kill -0 $program 2>/dev/null" || fail "the program did not end after Esc"
wait "$program"
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"

step "started with a file's name, the window comes up with that file chosen"
(cd "$input_folder" && exec "$desktop_scripts/wine-run" "$desktop_dir" "$build/bin/morvane.exe" 号码.txt </dev/null >"$work/morvane-with-file.log" 2>&1) &
program=$!
probe wait Morvane "$patience" >/dev/null || fail "no window titled Morvane"
wait_until "$patience" window_has_text Morvane "$input_win" ||
    fail "the path box does not show the file named on the command line, made absolute: $input_win"
probe key Morvane Esc || fail "could not press Esc in the window"
wait_until "$patience" bash -c "! kill -0 $program 2>/dev/null" || fail "the program did not end after Esc"
wait "$program"
code=$?
[[ $code -eq 0 ]] || fail "exit code $code"
echo "PASS"
