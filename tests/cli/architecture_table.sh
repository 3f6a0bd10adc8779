#!/usr/bin/env bash
# docs/architecture.md's table of what a desktop implements says how many functions
# each interface in app/ asks for; an interface that grew or shrank without the table
# following would mislead the next person writing a desktop.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
failures=0
rows=0
while IFS='|' read -r _ interface _ size _; do
    [[ $interface =~ \`([a-z_]+\.h)\` ]] || continue
    header=$root/app/${BASH_REMATCH[1]}
    [[ $size =~ ([0-9]+)\ function ]] || continue
    rows=$((rows + 1))
    claimed=${BASH_REMATCH[1]}
    if [[ ! -f $header ]]; then
        echo "FAIL: the table names app/${header##*/}, which is not there"
        failures=$((failures + 1))
        continue
    fi
    # Every virtual function but the destructor is one the desktop provides.
    actual=$(grep -E '^\s*virtual ' "$header" | grep -vc '~')
    if ((actual != claimed)); then
        echo "FAIL: the table says app/${header##*/} asks for $claimed functions; it declares $actual"
        failures=$((failures + 1))
    fi
done <"$root/docs/architecture.md"

if ((rows == 0)); then
    echo "FAIL: no interface rows found in docs/architecture.md"
    exit 1
fi
((failures == 0)) || exit 1
echo "the table's $rows interfaces match their headers"
