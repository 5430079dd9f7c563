#!/usr/bin/env bash
# Help of the real program under Xvfb, started in a folder with no manual:
# it shows the manual beside the program (the build's copy in
# share/folioset/, as the installed program's), and Esc and Ctrl+W close
# the viewer from the keyboard.
source "$(dirname "$0")/lib/session.sh"

start_display

mkdir -p "$work/run"
(cd "$work/run" && exec "$binary") &
app=$!
pids+=($app)
press "$(wait_window '^About Folioset for Windows v1\.11$')" Return
main="$(wait_window '^Folioset for Windows v1\.11 \[FolioApp\]$')"

viewer_closes_on() {
  press "$main" c
  local viewer
  viewer="$(wait_window '^Folioset Help - Folio\.hlp$')"
  press "$viewer" "$1"
  for _ in $(seq 1 50); do
    [ -z "$(xdotool search --onlyvisible --name '^Folioset Help' 2>/dev/null)" ] && return 0
    sleep 0.2
  done
  fail "the help viewer stayed open after $1"
}

viewer_closes_on Escape
viewer_closes_on ctrl+w
echo "the installed manual opened, and Esc and Ctrl+W closed the viewer"
