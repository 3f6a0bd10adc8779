#!/usr/bin/env bash
# Several files at once on the Windows desktop, under Wine on a desktop of the test's
# own: three files picked together in the open dialog, one of them kept from being
# read by another program (as a chat program keeps its log); the path box sums them
# up; 去除重复号码 ticked; the save dialog opens beside the first file and proposes
# QQ号码.txt; the box afterwards names the file that could not be read; the output
# has the very bytes morvane-extract.exe --unique writes for the same files; the tick
# is remembered at the next start; and files and a folder named on the command line
# are taken; the progress dialog says which file of how many, and 取消 gives the
# whole job up.
#   several_files.sh BUILD_DIR
# MORVANE_WINE_DPI=144, MORVANE_WINE_FONT_POINTS=16 and MORVANE_WINE_SCHEME=dark run it
# at that DPI, with that message font and in a dark colour scheme. With MORVANE_SCREENSHOTS=FOLDER set it also leaves pictures of the
# window with the files chosen, of the box there and of the progress dialog
# (win-several-*.png).
set -uo pipefail
build=$(realpath "${1:?usage: several_files.sh BUILD_DIR}")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
source "$here/probe_lib.sh"

main=MorvaneWindow::Morvane
tick=去除重复号码

shot_prefix=several-

# path_box_shows TEXT: the window's path box (its only edit box) holds TEXT.
path_box_shows() { probe texts "$main" | awk -F'\t' '$1 == "Edit"' | cut -f 9 | grep -qxF -- "$1"; }
path_box() { probe texts "$main" | awk -F'\t' '$1 == "Edit"' | cut -f 9; }
ticked() { [[ $(probe checked "$main" "$tick") == "$1" ]]; }

desktop_start "$build/wine" || fail "no desktop to run on"
# Before any program of the test starts: Wine reads them as a program starts.
if [[ -n ${MORVANE_WINE_DPI:-} ]]; then
    desktop_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$MORVANE_WINE_DPI" /f \
        </dev/null >/dev/null 2>&1 || fail "could not set the DPI"
fi
if [[ -n ${MORVANE_WINE_FONT_POINTS:-} ]]; then
    # The message font, a LOGFONTW: its height in pixels at 96 DPI, negative for the
    # character height, weight 400, the face after the 28 bytes of numbers.
    height=$(((MORVANE_WINE_FONT_POINTS * 96 + 36) / 72))
    logfont=$(printf '%08x' $((0x100000000 - height)) | sed -E 's/(..)(..)(..)(..)/\4\3\2\1/')
    logfont+=000000000000000000000000900100000000000100000000
    logfont+=$(printf 'Tahoma' | iconv -t UTF-16LE | od -An -v -tx1 | tr -d ' \n')
    while ((${#logfont} < 184)); do logfont+=00; done
    desktop_wine reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v MessageFont /t REG_BINARY /d "$logfont" /f \
        </dev/null >/dev/null 2>&1 || fail "could not set the message font"
fi
if [[ ${MORVANE_WINE_SCHEME:-} == dark ]]; then
    while read -r name colour; do
        desktop_wine reg add 'HKCU\Control Panel\Colors' /v "$name" /d "$colour" /f </dev/null >/dev/null 2>&1 ||
            fail "could not set the colour $name"
    done <<'COLOURS'
ButtonFace 32 32 32
ButtonText 255 255 255
ButtonHilight 64 64 64
ButtonLight 48 48 48
ButtonShadow 16 16 16
ButtonDkShadow 0 0 0
Window 0 0 0
WindowText 255 255 255
GrayText 128 128 128
Menu 32 32 32
MenuText 255 255 255
InfoWindow 48 48 48
InfoText 255 255 255
Hilight 0 96 192
HilightText 255 255 255
COLOURS
fi

work=$desktop_dir/work
input_folder="$work/聊天 记录"
mkdir -p "$input_folder" "$work/文件夹/子"
# Numbers repeated within a file and across them, a leading zero, a number in the
# file nobody can read that the others repeat.
printf '群聊 12345 和 67890，又是 12345\r\n0088888 末尾 54321' >"$input_folder/群聊1.txt"
printf '被占用 99999 12345' >"$input_folder/群聊2.txt"
printf '名单：67890\r\n11111\r\n88888\r\n22222' >"$input_folder/名单.txt"
printf '33333' >"$work/文件夹/a.txt"
printf '44444' >"$work/文件夹/子/b.txt"
folder_win=$(desktop_wine winepath -w "$input_folder")
output_win=$(desktop_wine winepath -w "$input_folder/QQ号码.txt")

step "群聊2.txt is held by another program"
desktop_wine "$build/tests/file_holder.exe" "$(desktop_wine winepath -w "$input_folder/群聊2.txt")" \
    </dev/null >"$work/holder.log" 2>&1 &
wait_until "$patience" grep -qs ready "$work/holder.log" || fail "the file holder did not start"
# What the command line makes of the same three, with the one held: the bytes the
# window must write.
(cd "$input_folder" && desktop_wine "$build/bin/morvane-extract.exe" --unique 群聊1.txt 群聊2.txt 名单.txt \
    -o expected.out </dev/null >"$work/cli.log" 2>&1)
[[ $? -eq 1 ]] || fail "morvane-extract.exe read the held file, or failed otherwise"
grep -q 群聊2.txt "$work/cli.log" || fail "morvane-extract.exe did not name the held file"
mv "$input_folder/expected.out" "$work/expected.out"

step "the window comes up with $tick there and not ticked"
desktop_wine "$build/bin/morvane.exe" </dev/null >"$work/morvane.log" 2>&1 &
program=$!
window=$(probe wait "$main" "$patience") || fail "no window titled Morvane"
ticked 0 || fail "$tick is ticked at the first start"

step "three files picked together in the open dialog"
probe press "$main" 选择文件 || fail "could not press 选择文件"
probe wait 打开 "$patience" >/dev/null || fail "no open dialog"
# A folder's name and 打开 go into the folder; several quoted names pick them all.
probe set-name 打开 "$folder_win" || fail "could not type the folder"
probe press 打开 打开 || fail "could not press 打开"
probe set-name 打开 '"群聊1.txt" "群聊2.txt" "名单.txt"' || fail "could not type the names"
probe press 打开 打开 || fail "could not press 打开"
probe gone 打开 "$patience" || fail "the open dialog stayed"
summary="3 个文件：群聊1.txt、群聊2.txt、名单.txt"
wait_until "$patience" path_box_shows "$summary" || fail "the path box shows '$(path_box)', not '$summary'"

step "$tick ticked"
probe press "$main" "$tick" || fail "could not press $tick"
wait_until "$patience" ticked 1 ||
    fail "$tick did not take the tick"
shot chosen "$window"

step "extracting: the save dialog beside the first file, then the box naming the held file"
probe press "$main" 提取QQ || fail "could not press 提取QQ"
dialog=$(probe wait 另存为 "$patience") || fail "no save dialog"
name_field=$(probe texts 另存为 | awk -F'\t' '$2 == 1148' | head -1)
[[ $(field 9 "$name_field") == QQ号码.txt ]] || fail "the save dialog proposes '$(field 9 "$name_field")'"
# The name alone: it lands in the folder the dialog opened in.
probe set-name 另存为 QQ号码.txt || fail "could not type the name"
probe press 另存为 保存 || fail "could not press 保存"
probe gone 另存为 "$patience" || fail "the save dialog stayed"
failed=部分文件无法读取
box=$(probe wait "$failed" "$patience") || fail "no box titled $failed after the job"
probe texts "$failed" | cut -f 9 | grep -q '群聊2\.txt：共享冲突。' ||
    fail "the box does not name 群聊2.txt and why it could not be read"
shot failed "$window" "$box"
probe press "$failed" 确定 || fail "could not close the box"
probe gone "$failed" "$patience" || fail "the box stayed"
[[ -f $input_folder/QQ号码.txt ]] || fail "no QQ号码.txt beside the first file ($output_win)"
cmp "$input_folder/QQ号码.txt" "$work/expected.out" ||
    fail "the output differs from morvane-extract.exe --unique's: $(od -c "$input_folder/QQ号码.txt" | head -n 5)"

step "Esc, and at the next start $tick is still ticked"
probe key "$main" Esc || fail "could not press Esc in the window"
program_ends "$program" || fail "the program did not end after Esc"
[[ $code -eq 0 ]] || fail "exit code $code"
desktop_wine "$build/bin/morvane.exe" </dev/null >"$work/morvane-again.log" 2>&1 &
program=$!
probe wait "$main" "$patience" >/dev/null || fail "no window at the second start"
ticked 1 || fail "$tick was not remembered"
probe key "$main" Esc || fail "could not press Esc in the window"
program_ends "$program" || fail "the program did not end after Esc"

step "files and a folder named on the command line are all taken"
(cd "$work" && exec "$desktop_scripts/wine-run" "$desktop_dir" "$build/bin/morvane.exe" \
    '聊天 记录\群聊1.txt' '聊天 记录\名单.txt' '文件夹\' </dev/null >"$work/morvane-arguments.log" 2>&1) &
program=$!
probe wait "$main" "$patience" >/dev/null || fail "no window titled Morvane"
# The folder stands for the files under it, walked as the command line walks it.
summary="4 个文件：群聊1.txt、名单.txt、a.txt、b.txt"
wait_until "$patience" path_box_shows "$summary" || fail "the path box shows '$(path_box)', not '$summary'"
probe key "$main" Esc || fail "could not press Esc in the window"
program_ends "$program" || fail "the program did not end after Esc"
step "a job over three files whose second stays silent: which file of how many, and 取消 writes nothing"
desktop_wine "$build/tests/pipe_writer.exe" morvane-several </dev/null >"$work/pipe.log" 2>&1 &
wait_until "$patience" grep -qs ready "$work/pipe.log" || fail "the pipe did not come up"
(cd "$input_folder" && exec "$desktop_scripts/wine-run" "$desktop_dir" "$build/bin/morvane.exe" \
    群聊1.txt '\\.\pipe\morvane-several' 名单.txt </dev/null >"$work/morvane-pipe.log" 2>&1) &
program=$!
window=$(probe wait "$main" "$patience") || fail "no window titled Morvane"
probe press "$main" 提取QQ || fail "could not press 提取QQ"
probe wait 另存为 "$patience" >/dev/null || fail "no save dialog"
probe set-name 另存为 "$(desktop_wine winepath -w "$work/取消.txt")" || fail "could not type the name"
probe press 另存为 保存 || fail "could not press 保存"
progress=MorvaneProgress::Morvane
dialog=$(probe wait "$progress" "$patience") || fail "no progress dialog"
wait_until "$patience" window_has_text "$progress" "第 2 个，共 3 个" ||
    fail "the progress dialog does not say 第 2 个，共 3 个: $(probe texts "$progress" | cut -f 9 | tr '\n' '|')"
window_has_text "$progress" morvane-several || fail "the progress dialog does not name the file being read"
shot progress "$window" "$dialog"
probe press "$progress" 取消 || fail "could not press 取消"
probe gone "$progress" "$patience" || fail "the progress dialog stayed after 取消"
[[ ! -e $work/取消.txt ]] || fail "the job given up wrote its output"
probe list | grep -q $'\t部分文件无法读取$\|\t提示$' && fail "a box came up after 取消"
probe key "$main" Esc || fail "could not press Esc in the window"
program_ends "$program" || fail "the program did not end after Esc"
echo "PASS"
