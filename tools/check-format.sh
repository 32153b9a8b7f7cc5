#!/usr/bin/env bash
# Fails on any C++ file that clang-format would change.
set -euo pipefail
git ls-files -z '*.h' '*.cpp' | xargs -0 -r clang-format-14 --dry-run --Werror
