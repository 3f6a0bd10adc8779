#!/usr/bin/env bash
# The window as a screen reader sees it, through AT-SPI on a D-Bus session of the
# test's own: the roles and names of its controls, and the whole job done through them.
source "$(dirname "$0")/lib.sh"

use_program "$1"

use_chinese_qt_dialogs
# Qt speaks to the accessibility bus only when asked to; a desktop asks through its
# settings, which this bus has none of.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0

mkdir -p "$E2E_TMP/home"
export HOME="$E2E_TMP/home"
printf '号码 10001，00012345 和 987654321\r\n1234\r\n' >"$E2E_TMP/input.txt"
printf '10001\r\n12345\r\n987654321\r\n' >"$E2E_TMP/expected.txt"

# The link's browser: it only notes the address it was given.
cat >"$E2E_TMP/browser" <<SH
#!/bin/sh
printf '%s\n' "\$1" >"$E2E_TMP/browser.log"
SH
chmod +x "$E2E_TMP/browser"
export BROWSER="$E2E_TMP/browser"

start_xvfb 1024x768
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/accessibility_journey.py" \
    "$program" "$E2E_TMP/input.txt" "$E2E_TMP/numbers.txt" "$E2E_TMP/browser.log" \
    || fail "the journey through the accessibility tree failed"
cmp "$E2E_TMP/numbers.txt" "$E2E_TMP/expected.txt" || fail "the output differs from the numbers in the input"
echo "PASS"
