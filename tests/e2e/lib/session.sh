# The common ground of the end-to-end scripts, sourced by each: the program
# under test ($1), a work folder removed at the end with every process the
# script started, an X display of its own (Xvfb with a window manager), and
# the ways to find windows and type into them.
set -euo pipefail

binary="$1"
work="$(mktemp -d)"
pids=()
# The program's recovery copies stay in the work folder, never the user's.
export XDG_STATE_HOME="$work/state"

# A script may define more_cleanup for what it started in other ways.
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # Ended by SIGTERM, the program still writes its recovery copy into the
  # work folder: the folder goes only once every process has ended.
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if declare -F more_cleanup >/dev/null; then more_cleanup; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on a free display, and openbox on it; DISPLAY names it.
start_display() {
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$work/display")"
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
}

# Waits for a window whose name matches the pattern and prints its id.
wait_window() {
  local pattern="$1" id=""
  for _ in $(seq 1 100); do
    id="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)"
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  fail "no window named '$pattern'"
}

# Brings the window to the front and types keys into it.
press() {
  local window="$1"
  shift
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers "$@"
}

# Enters an item with its title alone through the Input form, opened from
# the main window given, and waits until the form is gone.
input_title() {
  local window="$1" title="$2" form
  press "$window" i
  form="$(wait_window '^FolioApp - Input$')"
  xdotool windowactivate --sync "$form" 2>/dev/null || xdotool windowfocus --sync "$form"
  sleep 0.5
  xdotool type --window "$form" --delay 20 "$title"
  press "$form" alt+o
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name '^FolioApp - Input$' >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "the Input form of $title stayed open"
}

# Starts the program in $work/run, where a Folio.idx waits, and answers its
# About box and the report of reading that index; the program's pid is in
# $app and its main window's id in $main.
start_with_index() {
  (cd "$work/run" && exec "$binary") &
  app=$!
  pids+=($app)
  press "$(wait_window '^About Folioset for Windows v1\.11$')" Return
  press "$(wait_window '^FolioApp - Read$')" Return
  main="$(wait_window '^Folioset for Windows v1\.11 \[FolioApp\]$')"
}

# Writes over the index with W, answering "Back it up?" with its first
# button, Yes, and waits until Folio.idx equals the file given; false when
# it never does.
write_until_equal() {
  press "$main" w
  press "$(wait_window '^FolioApp - Write$')" Return
  for _ in $(seq 1 100); do
    cmp -s "$work/run/Folio.idx" "$1" && return 0
    sleep 0.2
  done
  return 1
}
