#!/usr/bin/env bash
# morvane-extract streams: inputs of hundreds of MiB pass through a process whose
# address space is held far below their size, and every number still comes out.
# Argument 1: the build's bin folder.
# Not -e or pipefail: `yes` ends by SIGPIPE, and the outputs are compared anyway.
set -u

bin=${1:?usage: bounded_memory.sh BIN_DIR}
extract=$bin/morvane-extract
# Debian's libarchive links libxml2, which maps ICU's 30 MiB of data: address space
# the program never touches, but that the limit counts.
limit_kib=$((96 * 1024))
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Generated through pipes, so nothing of this size touches the disk.
# Each thread's stack is address space reserved at the size of the stack limit (often
# 8 MiB) whether it is used or not, so the stacks are held down too: else the number
# of cores, not the input, would decide whether the job fits.
limited() { (ulimit -v "$limit_kib" && ulimit -s 1024 && exec "$extract" "$@"); }

# A dense member list: 32-byte lines, two numbers each.
size=$((256 * 1024 * 1024))
lines=$((size / 32))
got=$(yes 'QQ 123456789 好友 0012345 abc' | head -c "$size" | limited | md5sum)
want=$(yes $'123456789\r\n12345\r' | head -n $((lines * 2)) | md5sum)
[[ $got == "$want" ]] || fail "member list: the numbers differ"

# One run of digits longer than any buffer: a single number, written as it is read.
run=$((128 * 1024 * 1024))
got=$(head -c "$run" /dev/zero | tr '\0' '7' | limited | wc -c)
[[ $got == $((run + 2)) ]] || fail "one long run: $got bytes out, expected $((run + 2))"

# --unique keeps what it has seen, so its memory follows the distinct numbers only:
# 100,000 of them, each repeated 100 times: 70 MB, more than the limit allows to keep.
distinct=$(seq 100000 199999)
got=$(for ((i = 0; i < 100; i++)); do printf '%s\n' "$distinct"; done | limited --unique | md5sum)
want=$(sed 's/$/\r/' <<<"$distinct" | md5sum)
[[ $got == "$want" ]] || fail "--unique on repeats: the numbers differ"

# --unique on one run of digits, given twice: its digits are kept once, as they come,
# and little besides; it is written once.
run=$((20 * 1024 * 1024))
got=$( (head -c "$run" /dev/zero | tr '\0' '7'; echo; head -c "$run" /dev/zero | tr '\0' '7') | limited --unique | wc -c)
[[ $got == $((run + 2)) ]] || fail "--unique on one long run, twice: $got bytes out, expected $((run + 2))"

((failures == 0)) || exit 1
echo "bounded memory: all four inputs passed under a ${limit_kib} KiB address-space limit"
