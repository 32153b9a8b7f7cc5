#!/usr/bin/env bash
# Runs clang-tidy over the program's own sources, with the flags of the test build; the sources
# that only the web build compiles, with its flags and those that Emscripten adds itself.
set -euo pipefail
[ -f build/check/build.ninja ] || cmake --preset check >/dev/null
# clang-tidy reads generated headers, so they must be built.
cmake --build --preset check >/dev/null

tidy() {
    xargs -0 -r -P "$(nproc)" -n 1 clang-tidy-14 --quiet "$@" 2> >(
        grep -v 'warnings\? generated\.$' >&2)
}

# in_database DATABASE: keeps the files of the null-separated list that the database compiles.
in_database() {
    while IFS= read -r -d '' file; do
        if grep -qF "\"file\": \"$PWD/$file\"" "$1"; then
            printf '%s\0' "$file"
        fi
    done
}

sources() {
    git ls-files -z 'src/*.cpp' 'server/*.cpp' 'tools/*.cpp'
}

sources | in_database build/check/compile_commands.json | tidy -p build/check

if [ -f build/web/compile_commands.json ] && command -v emcc >/dev/null; then
    web_flags=()
    for flag in $(NODE_PATH=/usr/share/nodejs emcc --cflags); do
        web_flags+=("--extra-arg=$flag")
    done
    sources | in_database build/web/compile_commands.json |
        { grep -zv -F -f <(sources | in_database build/check/compile_commands.json | tr '\0' '\n') || true; } |
        tidy -p build/web "${web_flags[@]}"
fi
