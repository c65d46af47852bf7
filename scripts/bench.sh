#!/usr/bin/env bash
# Usage: scripts/bench.sh [NAME...]
# Runs the named benchmarks, or all of them. Each prints its time as a ratio to a floor, beside its target.
set -euo pipefail
source "$(dirname "$0")/common.sh"
install_missing "${build_packages[@]}" "${test_packages[@]}"
build release >&2
cd "$root/build/release/benchmarks"
programs=("${@/%/_bench}")
(($#)) || programs=(*_bench)
for program in "${programs[@]}"; do "./$program" 2>/dev/null; done
