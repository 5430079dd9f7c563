# A Wayland display of the tests' own: Weston's headless back-end, which
# draws with pixman into memory and shows nothing, in a runtime folder of
# its own under $work. Sourced after the caller has made $work and the
# array pids of processes to end; start_weston sets WAYLAND_DISPLAY and
# QT_QPA_PLATFORM for the programs the caller starts afterwards.

start_weston() {
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  local socket="folioset-$$"
  weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --no-config \
    --idle-time=0 \
    --socket="$socket" >"$work/weston.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.1
  done
  if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    cat "$work/weston.log" >&2
    echo "FAIL: Weston did not start" >&2
    exit 1
  fi
  export WAYLAND_DISPLAY="$socket"
  export QT_QPA_PLATFORM=wayland
  # A Weston without a keyboard still offers its text input, and Qt's
  # Wayland input context then fails on the first entry that shows a
  # cursor: the tests take the toolkit's plain one.
  export QT_IM_MODULE=none
}
