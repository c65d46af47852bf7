#!/usr/bin/env bash
# Runs clang-tidy over the package's sources, or over those under the given directories.
set -euo pipefail
source "$(dirname "$0")/common.sh"
install_missing "${build_packages[@]}" "${test_packages[@]}" clang-tidy-19
cd "$root"
cmake --preset release --log-level=WARNING >/dev/null
git ls-files -co --exclude-standard -- "${@:-.}" | grep '\.cpp$' | grep -Ev '^(tests|bench|fuzz|cmake)/' |
    xargs -n 1 -P "${JOBS:-$(nproc)}" clang-tidy-19 -p build/release --quiet --extra-arg=-Wno-error 2> >(grep -v 'warnings\? generated' >&2)
