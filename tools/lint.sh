#!/usr/bin/env bash
# Runs clang-tidy over the program's own sources, with the flags of the test build.
set -euo pipefail
[ -f build/check/build.ninja ] || cmake --preset check >/dev/null
# clang-tidy reads generated headers, so they must be built.
cmake --build --preset check >/dev/null
git ls-files -z 'src/*.cpp' 'server/*.cpp' 'tools/*.cpp' |
    xargs -0 -r -P "$(nproc)" -n 1 clang-tidy-14 -p build/check --quiet 2> >(
        grep -v 'warnings\? generated\.$' >&2)
