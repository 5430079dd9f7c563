#!/usr/bin/env bash
# Configures and builds Folioset into build/ (or the folder in BUILD_DIR).
# Arguments go to CMake's configure step, e.g. -DFOLIOSET_SANITIZE=ON.
# BUILD_TARGETS names the targets to build (all of them when unset).
set -euo pipefail
source "$(dirname "$0")/lib/build-dir.sh"
cmake -S "$repo" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
read -ra targets <<< "${BUILD_TARGETS:-all}"
cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]}"
