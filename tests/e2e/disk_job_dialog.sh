#!/usr/bin/env bash
# The real program under Xvfb: a disk job's dialog, framed by the window
# manager at the top the program gives it, leaves the main window's status
# line in sight below it, where the line names the job.

source "$(dirname "$0")/lib/session.sh"

start_display

mkdir -p "$work/run"
printf '%-512s\r\n' "Zoo" >"$work/run/Folio.idx"
start_with_index

# The outer frame of a window on the screen: the client's place and size
# widened by the frame the window manager put round it.
frame_of() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  local extents
  extents="$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')"
  [ -n "$extents" ] || extents="0,0,0,0"
  local left right top bottom
  IFS=, read -r left right top bottom <<<"$extents"
  echo "$((X - left)) $((Y - top)) $((X + WIDTH + right)) $((Y + HEIGHT + bottom))"
}

# Utilities, then Copy File(s) from the choice list.
press "$main" u
sleep 0.5
xdotool key --clearmodifiers c
dialog="$(wait_window '^Copy/Move File\(s\)$')"
sleep 0.5

eval "$(xdotool getwindowgeometry --shell "$main")"
# The status panel: the lowest 22 to 2 pixels of the main window's client
# area, across its width but the date and the clock.
status_top=$((Y + HEIGHT - 22))
read -r left top right bottom <<<"$(frame_of "$dialog")"
echo "dialog frame ($left,$top)-($right,$bottom), status panel from y $status_top"
[ "$bottom" -le "$status_top" ] ||
  fail "the dialog's frame ends at y $bottom, over the status panel from y $status_top"

press "$dialog" Escape
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name '^Copy/Move File\(s\)$' >/dev/null 2>&1 || break
  sleep 0.2
done
