#!/usr/bin/env bash
# Usage: scripts/fuzz.sh SECONDS [TARGET...]
# Runs the named fuzz targets, or all of them, under the sanitizers. Each grows its corpus in
# build/fuzz/corpus/TARGET, where more seeds may be put, and leaves its log and findings in build/fuzz/findings/.
set -euo pipefail
source "$(dirname "$0")/common.sh"
install_missing "${build_packages[@]}" "${test_packages[@]}" clang-19 libclang-rt-19-dev
cd "$root"

seconds=$1
shift
targets=("$@")
((${#targets[@]})) || mapfile -t targets < <(ls fuzz/inputs)
cmake --preset fuzz --log-level=WARNING >/dev/null
cmake --build --preset fuzz --target "${targets[@]/%/_fuzzer}"

fuzz_one() {
    local findings=build/fuzz/findings status=0
    mkdir -p "build/fuzz/corpus/$2" $findings
    "build/fuzz/fuzzers/$2_fuzzer" -max_total_time="$1" -timeout=20 -malloc_limit_mb=512 -print_final_stats=1 \
        -artifact_prefix="$findings/$2-" "build/fuzz/corpus/$2" "fuzz/inputs/$2" 2>"$findings/$2.log" || status=1
    echo "$2: $(sed -n 's/stat::number_of_executed_units: *//p' "$findings/$2.log") runs, $status findings"
    return $status
}
export -f fuzz_one
printf '%s\n' "${targets[@]}" | xargs -P "${JOBS:-$(nproc)}" -I{} bash -c 'fuzz_one "$0" "$1"' "$seconds" {}
