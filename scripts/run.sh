#!/usr/bin/env bash
# Set-up from nothing, build the program (only the program: the tests and
# benchmarks are scripts/test.sh's), and start Folioset in the current folder.
set -euo pipefail
source "$(dirname "$0")/lib/build-dir.sh"
"$repo/scripts/setup-debian.sh"
BUILD_TARGETS=folioset "$repo/scripts/build.sh"
exec "$build_dir/src/folioset"
