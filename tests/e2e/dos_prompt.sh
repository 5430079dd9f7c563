#!/usr/bin/env bash
# The DOS prompt of the real program under Xvfb. With a terminal: the
# user's shell ($SHELL, here a small script) starts in the program's folder
# while the program goes on answering, and outlives the program. Without
# any terminal on PATH: no report, no window, and the program goes on.

source "$(dirname "$0")/lib/session.sh"

more_cleanup() {
  if [ -s "$work/shell.pid" ]; then kill "$(cat "$work/shell.pid")" 2>/dev/null || true; fi
}

# Starts the program in $work/run with the environment given and answers
# its About box; prints the main window's id. The program's pid is in $app.
start_program() {
  (cd "$work/run" && exec env "$@" "$binary") &
  app=$!
  pids+=($app)
  press "$(wait_window '^About Folioset for Windows v1\.11$')" Return
  main="$(wait_window '^Folioset for Windows v1\.11 \[FolioApp\]$')"
}

# The program answers: the About command (the space bar) opens its box.
answers() {
  press "$main" space
  press "$(wait_window '^About Folioset for Windows v1\.11$')" Return
}

# The right mouse button ends the program (nothing is unsaved), with code 0.
right_click_ends() {
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool mousemove --window "$main" 270 200 click 3
  for _ in $(seq 1 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$app" 2>/dev/null; then fail "the program did not end on the right mouse button"; fi
  local code=0
  wait "$app" || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code"
}

start_display

mkdir -p "$work/run" "$work/nothing"
cat >"$work/shell.sh" <<SCRIPT
#!/bin/sh
echo \$\$ >"$work/shell.pid"
pwd >"$work/folder.tmp" && mv "$work/folder.tmp" "$work/folder"
exec sleep 120
SCRIPT
chmod +x "$work/shell.sh"

# With the terminals of the system.
start_program SHELL="$work/shell.sh"
press "$main" o
for _ in $(seq 1 100); do [ -s "$work/folder" ] && break; sleep 0.2; done
[ -s "$work/folder" ] || fail "the shell did not start in a terminal"
[ "$(cat "$work/folder")" = "$work/run" ] || fail "the shell started in $(cat "$work/folder")"
answers
right_click_ends
kill -0 "$(cat "$work/shell.pid")" 2>/dev/null || fail "the shell ended with the program"
kill "$(cat "$work/shell.pid")"
for _ in $(seq 1 50); do [ -z "$(xdotool search --class xterm 2>/dev/null)" ] && break; sleep 0.2; done

# Without any terminal: O does nothing that shows, and the program answers.
rm -f "$work/folder" "$work/shell.pid"
start_program PATH="$work/nothing" SHELL="$work/shell.sh"
press "$main" o
sleep 2
[ ! -e "$work/folder" ] || fail "a shell started without a terminal"
[ -z "$(xdotool search --class xterm 2>/dev/null)" ] || fail "a terminal opened"
[ -z "$(xdotool search --onlyvisible --name '^FolioApp' 2>/dev/null)" ] || fail "a message was shown"
answers
right_click_ends
