#!/usr/bin/env bash
# Set-up from nothing, build, and run every test: unit and transcript tests,
# the Qt tests on the offscreen platform, the sound tests, the end-to-end
# test under Xvfb, and the index reader's fuzz target for a bounded time.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup-debian.sh"
"$here/scripts/build.sh"
cd "$here/${BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
