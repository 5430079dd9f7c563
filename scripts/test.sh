#!/usr/bin/env bash
# Set-up from nothing, build, and run every test: unit and transcript tests,
# the Qt tests on the offscreen platform, the sound tests, the end-to-end
# test under Xvfb, and the fuzz targets (index reader, CSV import) for a
# bounded time.
# Then the same tests again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a second folder (the build folder's name
# with -asan), without the fuzz targets, which carry their own.
set -euo pipefail
source "$(dirname "$0")/lib/build-dir.sh"

run_tests() {
  (cd "$1" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
}

"$repo/scripts/setup-debian.sh"
"$repo/scripts/build.sh"
run_tests "$build_dir"

echo "== The tests again under AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR="$build_dir-asan" "$repo/scripts/build.sh" -DFOLIOSET_SANITIZE=ON
run_tests "$build_dir-asan"
