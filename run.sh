#!/usr/bin/env bash
# Installs what is missing, builds the package and runs its host with the given arguments.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

{
    install_missing "${build_packages[@]}"
    build release stage
} >&2
exec "$root/build/release/package/tessary" "$@"
