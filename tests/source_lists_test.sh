#!/usr/bin/env bash
# Every source file is named in a CMakeLists.txt: the targets list their files explicitly, so a
# file added to a folder without a line in its CMakeLists.txt would otherwise be left out of the
# build in silence (or, for a test, never run).
#
#   source_lists_test.sh <source dir>     checks the tree; names every file it misses, exit 1
#   source_lists_test.sh --self-test      checks the check against a small tree of its own
#
# Checked: every .cpp and .h under src/, every *_test.cpp and *_qtest.cpp under tests/ (test
# helpers and fixtures are included by the tests or read by them, so they are not).
# A header counts as named when its own .cpp beside it is named: it is compiled with it, and
# listing both would only add lines. A header without a .cpp of its own (options, interfaces,
# header-only helpers) must be listed in the target that owns it.
# A file counts as named in the CMakeLists.txt of its own folder or of a folder above it, by
# its path from there (e.g. "core/folders.cpp" in src/app/CMakeLists.txt, also after
# ${CMAKE_CURRENT_SOURCE_DIR}/), or anywhere as ${PROJECT_SOURCE_DIR}/<path>. Comments do not
# count.
set -u

# A path as a regular expression that matches it literally.
escape_re() {
    local s=$1 out="" c i
    for ((i = 0; i < ${#s}; i++)); do
        c=${s:i:1}
        case $c in
            [a-zA-Z0-9_/-]) out+=$c ;;
            *) out+="[$c]" ;;
        esac
    done
    printf '%s' "$out"
}

check_tree() {
    local root=$1
    cd "$root" || { echo "no such folder: $root" >&2; return 2; }

    # Each CMakeLists.txt without its comments, keyed by its folder ("." for the top).
    local -A lists=()
    local all="" f d
    while IFS= read -r f; do
        d=$(dirname "$f")
        lists[$d]=$(sed -e 's/#.*$//' "$f")
        all+=${lists[$d]}$'\n'
    done < <(find . -name CMakeLists.txt -not -path './build*' -not -path '*/.git/*' | sed 's|^\./||')

    # Is path $1 named? (see the rules above)
    named() {
        local path=$1 dir rel text re_path
        local before='(^|[[:space:]("]|_DIR\}/)' after='([[:space:])"]|$)' proj='\$\{PROJECT_SOURCE_DIR\}/'
        re_path=$(escape_re "$path")
        if [[ $all =~ $proj$re_path$after ]]; then return 0; fi
        dir=$(dirname "$path")
        while :; do
            if [[ -n ${lists[$dir]+x} ]]; then
                if [[ $dir == . ]]; then rel=$path; else rel=${path#"$dir"/}; fi
                text=${lists[$dir]}
                re_path=$(escape_re "$rel")
                if [[ $text =~ $before$re_path$after ]]; then return 0; fi
            fi
            [[ $dir == . ]] && break
            dir=$(dirname "$dir")
        done
        return 1
    }

    local missing=() src
    while IFS= read -r src; do
        if [[ $src == *.h && -f ${src%.h}.cpp ]] && named "${src%.h}.cpp"; then continue; fi
        named "$src" || missing+=("$src")
    done < <( { find src -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null
                find tests -type f \( -name '*_test.cpp' -o -name '*_qtest.cpp' \) 2>/dev/null; } |
              LC_ALL=C sort)

    if ((${#missing[@]})); then
        local m
        for m in "${missing[@]}"; do
            echo "not named in any CMakeLists.txt: $m"
        done
        echo "Add each file to the source list of its target (see the CMakeLists.txt of its folder)."
        return 1
    fi
    echo "every source file is named in a CMakeLists.txt"
    return 0
}

self_test() {
    local tmp out status fail=0
    tmp=$(mktemp -d) || return 2
    trap 'rm -rf "$tmp"' RETURN
    mkdir -p "$tmp/src/a/core" "$tmp/src/b" "$tmp/tests/a"
    printf 'add_library(a STATIC listed.cpp only.h\n  core/deep.cpp)\n# forgotten.cpp only in a comment\n' \
        > "$tmp/src/a/CMakeLists.txt"
    printf 'add_library(b STATIC "${CMAKE_CURRENT_SOURCE_DIR}/b.cpp")\n' > "$tmp/src/b/CMakeLists.txt"
    printf 'quillora_add_gtests(t SOURCES one_test.cpp ${PROJECT_SOURCE_DIR}/src/b/extra.cpp)\n' \
        > "$tmp/tests/a/CMakeLists.txt"
    touch "$tmp/src/a/listed.cpp" "$tmp/src/a/listed.h" "$tmp/src/a/only.h" "$tmp/src/a/core/deep.cpp" \
          "$tmp/src/a/core/deep.h" "$tmp/src/a/forgotten.cpp" "$tmp/src/a/lone.h" \
          "$tmp/src/a/core/unlisted.cpp" "$tmp/src/a/core/unlisted.h" "$tmp/src/a/sted.cpp" \
          "$tmp/src/b/b.cpp" "$tmp/src/b/extra.cpp" \
          "$tmp/tests/a/one_test.cpp" "$tmp/tests/a/two_qtest.cpp" "$tmp/tests/a/helper.h"
    out=$(check_tree "$tmp"); status=$?
    local want="not named in any CMakeLists.txt: src/a/core/unlisted.cpp
not named in any CMakeLists.txt: src/a/core/unlisted.h
not named in any CMakeLists.txt: src/a/forgotten.cpp
not named in any CMakeLists.txt: src/a/lone.h
not named in any CMakeLists.txt: src/a/sted.cpp
not named in any CMakeLists.txt: tests/a/two_qtest.cpp"
    if [[ $status -ne 1 ]]; then echo "self-test: exit $status, expected 1"; fail=1; fi
    if [[ $(grep '^not named' <<< "$out") != "$want" ]]; then
        printf 'self-test: reported\n%s\nexpected\n%s\n' "$out" "$want"; fail=1
    fi
    # The same tree with every file named passes.
    rm "$tmp/src/a/core/unlisted.cpp" "$tmp/src/a/core/unlisted.h" "$tmp/src/a/forgotten.cpp" \
       "$tmp/src/a/lone.h" "$tmp/src/a/sted.cpp" "$tmp/tests/a/two_qtest.cpp"
    out=$(check_tree "$tmp"); status=$?
    if [[ $status -ne 0 ]]; then printf 'self-test: complete tree failed:\n%s\n' "$out"; fail=1; fi
    ((fail)) || echo "self-test passed"
    return $fail
}

if [[ ${1:-} == --self-test ]]; then
    self_test
else
    check_tree "${1:-.}"
fi
