#!/usr/bin/env bash
# Set-up from nothing, build, and start Folioset in the current folder.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup-debian.sh"
"$here/scripts/build.sh"
exec "$here/${BUILD_DIR:-build}/src/folioset"
