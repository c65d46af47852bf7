#!/usr/bin/env bash
# Installs what is missing, checks the format and runs the tests: in the release build, then under the
# address and undefined-behaviour sanitizers.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

install_missing "${build_packages[@]}" "${test_packages[@]}"
cd "$root"
scripts/format.sh --check
for preset in release sanitize; do
    build "$preset"
    ctest --preset "$preset" --parallel "$(nproc)"
done
