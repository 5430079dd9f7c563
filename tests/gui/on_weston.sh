# Runs a command (the Qt tests, with their arguments) on a headless Weston
# of its own, with Qt's Wayland platform; its status is the command's.
set -euo pipefail

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../e2e/lib/weston.sh"
start_weston
"$@"
