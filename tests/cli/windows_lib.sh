# Sourced by the tests that run morvane-extract.exe under Wine beside the Linux
# program. windows_test_setup NAME LABEL EXE LINUX_EXTRACT WINE_RUN... sets exe,
# linux and wine_run (all absolute), moves into a fresh folder whose name holds
# LABEL (Chinese, as users' folders do), removed at exit, and defines fail.
windows_test_setup() {
  local usage="usage: $1 EXE LINUX_EXTRACT WINE_RUN..." label=$2
  shift 2
  exe=${1:?$usage}
  linux=${2:?$usage}
  shift 2
  wine_run=("$@")
  ((${#wine_run[@]} > 0)) || { echo "$usage" >&2; exit 2; }
  if [[ ! -x $linux ]]; then
    echo "FAIL: no Linux morvane-extract at $linux to compare with; build it first (make linux-extract)" >&2
    exit 1
  fi
  # Absolute, since the test works from its own folder.
  exe=$(realpath "$exe")
  linux=$(realpath "$linux")
  local i
  for i in "${!wine_run[@]}"; do
    [[ -e ${wine_run[$i]} ]] && wine_run[$i]=$(realpath "${wine_run[$i]}")
  done
  # The program's standard error is checked: what wine-run says of a failed start of
  # Wine goes to the test's own.
  exec {wine_run_notes}>&2
  export WINE_RUN_NOTES=/dev/fd/$wine_run_notes
  work=$(mktemp -d "${TMPDIR:-/tmp}/morvane windows $label.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  cd "$work" || exit 1
  failures=0
}

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
