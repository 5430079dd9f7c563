#!/usr/bin/env bash
# Nothing typed is lost: an item entered and then lost to kill -9 (after
# the copy's delay, a box of the program open or not), to SIGTERM (at once)
# and to the X server ending under the program is offered back at the next
# start, after the read report; Yes puts it in memory and Write writes it.

source "$(dirname "$0")/lib/session.sh"

start_display

mkdir -p "$work/run"
for title in "Art Deco" "Zoo"; do printf '%-512s\r\n' "$title"; done >"$work/index.idx"
# The new item as Input stores a title alone: the empty page is 0.
{ cat "$work/index.idx"; printf '%-192s%4s%-316s\r\n' "Typed Title" "0" ""; } >"$work/expected.idx"

# Enters an item with its title alone and waits until its form is gone.
input_item() { input_title "$main" "Typed Title"; }

# Waits for the end of the program and checks how it ended.
expect_end() {
  local status=0
  wait "$app" || status=$?
  [ "$status" -eq "$1" ] || fail "$2: the program ended with $status, not $1"
}

# Starts again on the index as the lost run left it: the report of reading
# it, then the question, answered Yes; then Write writes the typed item.
restart_and_restore() {
  (cd "$work/run" && exec "$binary") &
  app=$!
  pids+=($app)
  press "$(wait_window '^About Folioset for Windows v1\.11$')" Return
  local report question=""
  report="$(wait_window '^FolioApp - Read$')"
  press "$report" Return
  for _ in $(seq 1 100); do
    question="$(xdotool search --onlyvisible --name '^FolioApp - Read$' 2>/dev/null |
      grep -vx "$report" | head -n 1 || true)"
    [ -n "$question" ] && break
    sleep 0.2
  done
  [ -n "$question" ] || fail "$1: no question after the read report"
  press "$question" Return
  main="$(wait_window '^Folioset for Windows v1\.11 \[FolioApp\]$')"
  write_until_equal "$work/expected.idx" || fail "$1: Write did not write the restored item"
  # The copy goes once the write has been checked, a moment after the file.
  for _ in $(seq 1 50); do
    ls "$XDG_STATE_HOME"/folioset/*.recovery >/dev/null 2>&1 || break
    sleep 0.2
  done
  ls "$XDG_STATE_HOME"/folioset/*.recovery >/dev/null 2>&1 &&
    fail "$1: the copy stayed after Write"
  press "$main" q
  press "$(wait_window '^FolioApp$')" Return
  expect_end 0 "$1: quitting"
}

fresh_index() { cp "$work/index.idx" "$work/run/Folio.idx"; rm -f "$work/run/Folio.id_"; }

# kill -9 leaves no last word: the copy written after its delay is all.
fresh_index
start_with_index
input_item
sleep 3
kill -9 "$app"
expect_end 137 "kill -9"
restart_and_restore "kill -9"

# A box left open: the copy is written meanwhile, the question of Quit
# open as much as View's choice list.
for key in q v; do
  fresh_index
  start_with_index
  input_item
  press "$main" "$key"
  [ "$key" = q ] && wait_window '^FolioApp$' >/dev/null
  sleep 4
  kill -9 "$app"
  expect_end 137 "kill -9 with the box of $key open"
  restart_and_restore "kill -9 with the box of $key open"
done

# SIGTERM writes the copy at once.
fresh_index
start_with_index
input_item
kill -TERM "$app"
expect_end 143 "SIGTERM"
restart_and_restore "SIGTERM"

# The X server goes away under the program.
fresh_index
start_with_index
input_item
kill "${pids[0]}"
expect_end 1 "lost display"
start_display
restart_and_restore "lost display"
