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

# Qt 6.4's Wayland client now and then destroys a proxy twice as windows
# come and go in quick succession: wl_proxy_unref's assertion aborts the
# run, in any test, one run in ten or so. A run that died of that abort,
# and only of it (its message on the standard error, which is shown after
# the run), is run once more; a test that fails fails, and a run killed by
# anything else (a crash of the program's own code) fails too.
known_abort="wl_proxy_unref: Assertion"
run() {
  local status=0
  "$@" 2> "$work/stderr" || status=$?
  cat "$work/stderr" >&2
  return "$status"
}
status=0
run "$@" || status=$?
if [ "$display" = wayland ] && [ "$status" -gt 128 ] && grep -q "$known_abort" "$work/stderr"; then
  echo "on_display.sh: the run died of the Wayland client's known abort ($known_abort); running it once more" >&2
  status=0
  run "$@" || status=$?
elif [ "$status" -gt 128 ]; then
  echo "on_display.sh: the run died of signal $((status - 128)), not of a known abort of the toolkit" >&2
fi
exit "$status"
