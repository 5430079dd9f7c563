# The accessibility bus of an end-to-end script, sourced after session.sh:
# a session bus of the script's own, at-spi2-core's bus launcher and
# registry behind it, and the switch that a screen reader turns on.
# Programs started after start_accessibility_bus report to that bus.

# Processes a script started through another (Orca under script): ended
# and waited for by their ids, for they are not the script's children.
detached=()

# The bus and the detached processes; a script with more of its own to
# end defines more_cleanup again and calls this from it.
accessibility_cleanup() {
  for pid in "${detached[@]}"; do
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  done
  [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}

more_cleanup() { accessibility_cleanup; }

# A session bus, the accessibility bus behind it, and the switch that a
# screen reader turns on; programs started after it report to the bus.
start_accessibility_bus() {
  local address
  { read -r address; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS="$address"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 1 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
      org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
      string:ScreenReaderEnabled variant:boolean:true >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the accessibility bus did not start"
}

