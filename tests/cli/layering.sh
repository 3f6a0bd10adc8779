#!/usr/bin/env bash
# Every include points down the layers, toolkit and window-system headers stay in
# the desktop folders, operating-system headers in io/ and the desktops:
#   regex/ io/  <  extract/ documents/  <  app/  <  cli/ qt/ win32/
# Outside io/ and the desktops a header from outside the project must be on a list
# (the C++ standard library, and the few libraries each folder is built on), so that a
# system header nobody thought of forbidding can't slip in either.
# Run on the project's sources; it first proves itself on a tree with planted breaks.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)

rank() {
    case $1 in
        regex | io) echo 0 ;;
        extract | documents) echo 1 ;;
        app) echo 2 ;;
        cli | qt | win32) echo 3 ;;
        *) echo "" ;;
    esac
}

standard_header='^(algorithm|any|array|atomic|barrier|bit|bitset|cassert|cctype|cerrno|cfenv|cfloat|charconv|chrono|cinttypes|climits|clocale|cmath|compare|complex|concepts|condition_variable|coroutine|csetjmp|csignal|cstdarg|cstddef|cstdint|cstdio|cstdlib|cstring|ctime|cuchar|cwchar|cwctype|deque|exception|execution|filesystem|format|forward_list|fstream|functional|future|initializer_list|iomanip|ios|iosfwd|iostream|istream|iterator|latch|limits|list|locale|map|memory|memory_resource|mutex|new|numbers|numeric|optional|ostream|queue|random|ranges|ratio|regex|scoped_allocator|semaphore|set|shared_mutex|source_location|span|sstream|stack|stdexcept|stop_token|streambuf|string|string_view|system_error|thread|tuple|type_traits|typeindex|typeinfo|unordered_map|unordered_set|utility|valarray|variant|vector|version)$'

# What a folder outside io/ and the desktops may include besides the standard library.
allowed_library_header() {
    case $1 in
        regex) [[ $2 =~ ^(pcre2\.h|emmintrin\.h)$ ]] ;;
        documents) [[ $2 =~ ^(archive\.h|archive_entry\.h|expat\.h)$ ]] ;;
        cli) [[ $2 =~ ^CLI/CLI\.hpp$ ]] ;;
        *) false ;;
    esac
}

toolkit_header='^(Q[A-Za-z]*|Qt[A-Za-z]*/.*|X11/.*|xcb/.*|commctrl\.h|commdlg\.h|shellapi\.h|shlobj\.h|shobjidl\.h|ole2\.h|objbase\.h|uxtheme\.h|dwmapi\.h)$'
os_header='^(windows\.h|winbase\.h|io\.h|fcntl\.h|unistd\.h|dirent\.h|pthread\.h|signal\.h|sys/.*|linux/.*)$'

# Prints one line per break found in the tree given.
check_tree() {
    local tree=$1
    local file folder include target
    while IFS= read -r file; do
        folder=${file#"$tree"/}
        folder=${folder%%/*}
        [[ -n $(rank "$folder") ]] || continue
        while IFS= read -r include; do
            if [[ $include =~ ^\"([a-z0-9_]+)/ ]]; then
                target=${BASH_REMATCH[1]}
                [[ -n $(rank "$target") ]] || continue
                if [[ $target != "$folder" ]] && (($(rank "$target") >= $(rank "$folder"))); then
                    echo "$file: \"$include\" does not point down"
                fi
            elif [[ $include =~ ^\<(.*)\>$ ]]; then
                local header=${BASH_REMATCH[1]}
                if [[ $header =~ $toolkit_header ]]; then
                    if [[ $header == Q* && $folder != qt ]] || [[ $header != Q* && $folder != win32 ]]; then
                        echo "$file: <$header> belongs to a desktop folder"
                    fi
                elif [[ $header =~ $os_header ]] && [[ $folder != io && $folder != qt && $folder != win32 ]]; then
                    echo "$file: <$header> is an operating-system header outside io/ and the desktops"
                elif [[ $folder != io && $folder != qt && $folder != win32 ]] && ! [[ $header =~ $standard_header ]] &&
                    ! allowed_library_header "$folder" "$header"; then
                    echo "$file: <$header> is not on $folder/'s list of headers from outside the project"
                fi
            fi
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\([<"][^>"]*[>"]\).*/\1/p' "$file")
    done < <(find "$tree" \( -name '*.cpp' -o -name '*.h' \) -not -path '*/tests/*' | sort)
}

# The check must catch each kind of break, or its silence means nothing.
planted=$(mktemp -d)
trap 'rm -rf "$planted"' EXIT
mkdir -p "$planted"/{regex,extract,app,cli,qt}
printf '#include "app/main_window.h"\n' >"$planted/extract/up.cpp"
printf '#include "qt/qt_runtime.h"\n' >"$planted/cli/sideways.cpp"
printf '#include <QString>\n' >"$planted/app/toolkit.h"
printf '#include <unistd.h>\n' >"$planted/regex/os.cpp"
printf '#include <pwd.h>\n#include <vector>\n' >"$planted/app/unlisted.cpp"
printf '#include <CLI/CLI.hpp>\n' >"$planted/extract/other_folders_library.cpp"
printf '#include "regex/regex_object.h"\n#include <QWidget>\n#include <sys/stat.h>\n' >"$planted/qt/fine.cpp"
printf '#include <pcre2.h>\n#include <emmintrin.h>\n#include <string>\n' >"$planted/regex/fine.cpp"
found=$(check_tree "$planted")
expected=6
if [[ $(grep -c . <<<"$found") -ne $expected ]] || grep -q fine.cpp <<<"$found"; then
    echo "FAIL: the check found this in a tree with $expected planted breaks:"
    echo "$found"
    exit 1
fi

breaks=$(check_tree "$root")
if [[ -n $breaks ]]; then
    echo "FAIL: includes that break the layers:"
    echo "$breaks"
    exit 1
fi
echo "layers hold"
