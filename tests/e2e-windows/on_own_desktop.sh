#!/usr/bin/env bash
# on_own_desktop.sh BUILD_WINE_DIR PROGRAM.exe [ARGUMENTS...]: runs a Windows test
# program under Wine on a desktop of its own (desktop.sh); its exit code is the
# program's.
set -uo pipefail
source "$(dirname "$0")/desktop.sh"
desktop_start "${1:?usage: on_own_desktop.sh BUILD_WINE_DIR PROGRAM [ARGUMENTS...]}" || exit 125
shift
desktop_wine "$@"
code=$?
desktop_stop
exit $code
