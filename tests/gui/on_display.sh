# Runs a command (the Qt tests, with their arguments) on a display of its
# own: "x11", Xvfb with openbox as the end-to-end tests have it, or
# "wayland", a headless Weston; its status is the command's.
#   on_display.sh x11|wayland COMMAND [ARGUMENT...]
set -euo pipefail

display="$1"
shift
# The end-to-end scripts' ground: a work folder, and every process started
# ended at the end.
source "$(dirname "$0")/../e2e/lib/session.sh" "$@"
source "$(dirname "$0")/../e2e/lib/weston.sh"

case "$display" in
  x11)
    start_display
    export QT_QPA_PLATFORM=xcb
    ;;
  wayland) start_weston ;;
  *) fail "no display '$display'" ;;
esac
"$@"
