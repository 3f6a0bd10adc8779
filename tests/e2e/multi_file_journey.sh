#!/usr/bin/env bash
# Several files at once, as a user does it with the pointer and the keyboard: three
# files picked together in the open dialog, one of which can't be read, 去除重复号码
# ticked, one output. It must be the command line's output for the same inputs with
# --unique, byte for byte, and the box must name the file that was passed over. The
# tick is remembered: the next run, started with files on its command line, drops
# repeats without being told again.
source "$(dirname "$0")/lib.sh"

use_program "$1"

use_chinese_qt_dialogs

# --- fixtures ---------------------------------------------------------------------

in="$E2E_TMP/in"
out="$E2E_TMP/out"
mkdir -p "$in" "$out"
printf '%s\r\n' "群成员 10001 12345678" "10001 又来了 0055555" >"$in/chat1.txt"
printf '%s\r\n' "12345678 66666 10001" "末尾 77777" >"$in/chat2.txt"
# Whoever opens it reads its own memory from address 0, which fails with an I/O
# error: a file the dialog lists like any other, unreadable even to root.
ln -s /proc/self/mem "$in/broken.txt"

"$bin/morvane-extract" --unique "$in/broken.txt" "$in/chat1.txt" "$in/chat2.txt" -o "$E2E_TMP/three.expected" \
    2>/dev/null && fail "morvane-extract read the broken file"
"$bin/morvane-extract" --unique "$in/chat1.txt" "$in/chat2.txt" -o "$E2E_TMP/two.expected" ||
    fail "morvane-extract failed on the readable files"
[[ $(wc -l <"$E2E_TMP/three.expected") == 5 ]] || fail "fixture: expected five numbers once each"

# --- helpers ----------------------------------------------------------------------

choose_file() { click_at "$window" $((264 + 40)) $((16 + 12)); }   # 按钮1 选择文件
extract() { click_at "$window" $((104 + 76)) $((56 + 40)); }       # 按钮2 提取QQ
remove_repeats() { click_at "$window" $((8 + 10)) $((86 + 10)); }  # 选择框1 去除重复号码

# expect_message TEXT-PATTERN [CAPTION]: the box shows a text that matches; Enter closes it.
expect_message() {
    local box text
    box=$(wait_window "$pid" "^${2:-提示}\$")
    # Before its text is read, which selects it.
    [[ -n ${E2E_SHOTS:-} && ${2:-提示} != 提示 ]] && sleep 1 && import -window root "$E2E_SHOTS/27-failure-box.png"
    text=$(message_text "$box")
    # shellcheck disable=SC2053 # the pattern is meant as a glob
    [[ $text == $1 ]] || fail "the box says \"$text\", expected \"$1\""
    xdotool windowfocus --sync "$box" key Return
    wait_window_gone "$box"
}

save_as() {
    local dialog
    extract
    dialog=$(wait_window "$pid" '^另存为$')
    enter_text "$dialog" "$1"
    xdotool key Return
    wait_window_gone "$dialog"
}

start_program() {
    (cd "$E2E_TMP" && exec "$program" "$@") >"$E2E_TMP/program.log" 2>&1 &
    pid=$!
    track "$pid"
    window=$(wait_window "$pid" '^Morvane$')
}

# --- the journey ------------------------------------------------------------------

start_xvfb 1024x768
start_program

# The folder first; then every file in its list (Shift+Tab leads from the name field
# to the list, Ctrl+A selects all), and 打开(O). The list fills in the background, and
# Ctrl+A takes only what it holds so far: the selection shows in the name field (Tab
# leads back to it), which is read until it names all three.
choose_file
dialog=$(wait_window "$pid" '^打开$')
enter_text "$dialog" "$in"
xdotool key Return
names=""
deadline=$((SECONDS + E2E_PATIENCE))
until [[ $names == *'"broken.txt"'*'"chat1.txt"'*'"chat2.txt"'* ]]; do
    ((SECONDS < deadline)) || fail "the open dialog's list never offered the three files (its name field: \"$names\")"
    xdotool key shift+Tab ctrl+a Tab
    names=$(copy_focused_text 1)
done
xdotool key alt+o
wait_window_gone "$dialog"

# The path box stands for the three, in the list's order: its menu copies all of them.
marker="<e2e-marker-$RANDOM>"
set_clipboard "$marker"
read -r wx wy _ _ <<<"$(window_geometry "$window")"
xdotool mousemove --sync $((wx + 8 + 60)) $((wy + 16 + 12)) click 3
# The menu is a window of its own: 复制(C) once it is up.
deadline=$((SECONDS + E2E_PATIENCE))
until (($(xdotool search --all --onlyvisible --pid "$pid" --name '' 2>/dev/null | wc -l) > 1)); do
    ((SECONDS < deadline)) || fail "the path box's menu did not open"
    sleep 0.1
done
xdotool key c
summary=$marker
deadline=$((SECONDS + E2E_PATIENCE))
while [[ $summary == "$marker" ]] && ((SECONDS < deadline)); do
    sleep 0.1
    summary=$(xclip -selection clipboard -o 2>/dev/null || true)
done
[[ $summary == "$in/broken.txt"$'\n'"$in/chat1.txt"$'\n'"$in/chat2.txt" ]] ||
    fail "the path box's 复制 gives \"$summary\""

remove_repeats
[[ -n ${E2E_SHOTS:-} ]] && import -window root "$E2E_SHOTS/27-several-files.png"
save_as "$out/numbers.txt"
expect_message "已从 2 个文件中提取QQ号码，保存到：$out/numbers.txt*以下 1 个文件无法读取：*$in/broken.txt：*" 部分文件无法读取
cmp "$E2E_TMP/three.expected" "$out/numbers.txt" || fail "the window's list differs from morvane-extract --unique"

xdotool windowfocus --sync "$window" key Escape
wait_exit "$pid"
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE after Esc, expected 0"

# Files on the command line, 去除重复号码 still ticked from the last run.
start_program "$in/chat1.txt" "$in/chat2.txt"
save_as "$out/again.txt"
expect_message "完成！"
cmp "$E2E_TMP/two.expected" "$out/again.txt" || fail "the tick was not remembered: repeats were kept"
xdotool windowfocus --sync "$window" key Escape
wait_exit "$pid"
echo "e2e several files: ok"
