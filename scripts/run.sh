#!/usr/bin/env bash
# Set-up from nothing, build, and start Folioset in the current folder.
set -euo pipefail
source "$(dirname "$0")/lib/build-dir.sh"
"$repo/scripts/setup-debian.sh"
"$repo/scripts/build.sh"
exec "$build_dir/src/folioset"
