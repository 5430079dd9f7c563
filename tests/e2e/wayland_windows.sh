#!/usr/bin/env bash
# The real program on Wayland, on a headless Weston of the test's own, with
# a D-Bus session of its own for the accessibility bus: every item form and
# the list window open at the client size they have in a classic X11 frame
# and hold every control whole; every window made after the main window is
# transient for it, the boxes of start-up before it for none; and, in a
# second session, Find's "SEND TO" list, opened as its text prompt closes,
# is the main window's popup.

if [ -z "${FOLIOSET_OWN_BUS:-}" ]; then
  FOLIOSET_OWN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/lib/session.sh"
source "$(dirname "$0")/lib/weston.sh"
driver="$(dirname "$0")/lib/wayland_windows.py"
# The Python that has the GObject bindings, whatever else is on the path.
python=/usr/bin/python3

start_weston
mkdir -p "$work/run"
for title in "Art Deco" "Zoo"; do printf '%-512s\r\n' "$title"; done >"$work/run/Folio.idx"

# The main window, and so the list window, is 480 high on Weston's
# 768-pixel screen: 459 inside a classic frame.
(cd "$work/run" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 WAYLAND_DEBUG=client \
  exec "$binary" 2>"$work/wayland.log") &
app=$!
pids+=($app)

"$python" "$driver" drive 459 || fail "the windows on Wayland (above)"
kill "$app"
wait "$app" 2>/dev/null || true
"$python" "$driver" parents "$work/wayland.log" || fail "the windows' parents (above)"

# The list waits for a choice until the program is ended.
(cd "$work/run" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 WAYLAND_DEBUG=client \
  exec "$binary" 2>"$work/find.log") &
app=$!
pids+=($app)
"$python" "$driver" find "$work/find.log" || fail "Find on Wayland (above)"
kill "$app"
wait "$app" 2>/dev/null || true
"$python" "$driver" send-to "$work/find.log" || fail "Find's SEND TO list (above)"
