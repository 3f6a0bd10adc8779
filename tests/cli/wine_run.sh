#!/usr/bin/env bash
# scripts/wine-run starts a program again only when Wine failed to start it, before
# its code ran, and says so; a program that ran, failed or not, runs once, with its
# own exit code, standard input and standard error. Wine's failed starts are made
# here by a stand-in `wine` first on the PATH that fails the way Wine's loader does
# for the first N starts and then hands over to the real one.
# Arguments: morvane-extract.exe, the command that runs a Windows program
# (scripts/wine-run WINE_DIR).
set -uo pipefail

exe=$(realpath "${1:?usage: wine_run.sh EXE WINE_RUN...}")
shift
wine_run=("$@")
((${#wine_run[@]} > 0)) || { echo "usage: wine_run.sh EXE WINE_RUN..." >&2; exit 2; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d "${TMPDIR:-/tmp}/morvane wine-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir bin
real_wine=$(command -v wine)
# The stand-in: each start is counted in starts; while fewer than $FAILED_STARTS were
# made, it fails as the loader does: a message, or nothing at all, and an exit code.
cat >bin/wine <<EOF
#!/usr/bin/env bash
echo start >>"$work/starts"
if (( \$(wc -l <"$work/starts") <= \${FAILED_STARTS:-0} )); then
  [[ -n \${LOADER_SAYS:-} ]] && echo "\$LOADER_SAYS" >&2
  exit \${LOADER_EXIT:-66}
fi
exec "$real_wine" "\$@"
EOF
chmod +x bin/wine
printf 'QQ 12345，67890' >input.txt
printf 'a broken program: MORVANE_START_MARKER' >broken.exe

# case NAME FAILED_STARTS LOADER_SAYS LOADER_EXIT EXPECTED_CODE EXPECTED_STARTS NOTE PROGRAM ARGUMENTS...
# NOTE: what the notes must hold (a pattern), or - for no note at all.
check() {
  local name=$1 failed=$2 says=$3 loader_exit=$4 code=$5 starts=$6 note=$7
  shift 7
  rm -f starts
  PATH=$work/bin:$PATH FAILED_STARTS=$failed LOADER_SAYS=$says LOADER_EXIT=$loader_exit \
    WINE_RUN_NOTES=$work/notes "${wine_run[@]}" "$@" <input.txt >out 2>err
  local got=$?
  [[ $got == "$code" ]] || fail "$name: exit $got, expected $code; stderr: $(cat err); notes: $(cat notes 2>/dev/null)"
  [[ $(wc -l <starts) == "$starts" ]] || fail "$name: $(wc -l <starts) starts of Wine, expected $starts"
  if [[ $note == - ]]; then
    [[ ! -s notes ]] || fail "$name: a note where none was due: $(cat notes)"
  else
    grep -Eq -- "$note" notes 2>/dev/null || fail "$name: the notes do not say '$note': $(cat notes 2>/dev/null)"
  fi
  rm -f notes
}
printf '12345\r\n67890\r\n' >expected

#     name                          failed  loader says                                      exit  code starts note
check "ran and succeeded"           0       ""                                               66    0    1      - \
  "$exe" -
cmp -s out expected && [[ ! -s err ]] || fail "ran and succeeded: out $(od -c out), err $(cat err)"
check "ran and failed"              0       ""                                               66    2    1      - \
  "$exe" --bogus
[[ -s err ]] || fail "ran and failed: its own message is lost"
check "silent start failure"        1       ""                                               66    0    2      "starting it again" \
  "$exe" -
cmp -s out expected && [[ ! -s err ]] || fail "silent start failure: out $(od -c out), err $(cat err)"
check "the loader's message"        1       "wine: failed to map the shared user data: c0000018" 1 0    2      "c0000018" \
  "$exe" -
cmp -s out expected && [[ ! -s err ]] || fail "the loader's message: Wine's words reached the program's stderr: $(cat err)"
check "fails twice"                 2       ""                                               66    125  2      "a second time" \
  "$exe" -
check "never loads at all"          0       ""                                               66    125  2      "a second time" \
  broken.exe
# Wine's own programs carry no marker: only the loader's report counts.
check "other program, loader says"  1       "err:module:LdrInitializeThunk \"ws2_32.dll\" failed to initialize, aborting
Initializing dlls for L\"C:\\\\windows\\\\system32\\\\winepath.exe\" failed, status c0000142" \
                                                                                          66    0    2      "c0000142" \
  winepath -w /
check "other program fails"         0       ""                                               66    1    1      - \
  cmd /c exit 1

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "wine-run starts a program again only when Wine failed to start it"
