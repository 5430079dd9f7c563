#!/usr/bin/env bash
# The real program under Xvfb: the About box, the start-up report of
# Folio.idx, the main window, a typed command, Write As into a new file
# (compared byte for byte), and the right mouse button ending the process
# with exit code 0.

source "$(dirname "$0")/lib/session.sh"

start_display

mkdir -p "$work/run" "$work/out"
for title in "Art Deco" "Zoo" "1984"; do printf '%-512s\r\n' "$title"; done >"$work/run/Folio.idx"

start_with_index

# "Z" is Size: a status message; the program must live on.
press "$main" Z
sleep 1
kill -0 "$app" 2>/dev/null || fail "the program ended after Z"

# Write As into a new file: the Save dialog takes the full path.
press "$main" a
save="$(wait_window '^Write As$')"
sleep 0.5
xdotool type --window "$save" --delay 20 "$work/out/copy.idx"
press "$save" Return
for _ in $(seq 1 100); do
  [ -s "$work/out/copy.idx" ] && cmp -s "$work/out/copy.idx" "$work/run/Folio.idx" && break
  sleep 0.2
done
cmp "$work/out/copy.idx" "$work/run/Folio.idx" || fail "Write As did not write the index byte for byte"

# The right mouse button over the main window ends the program: nothing is unsaved.
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool mousemove --window "$main" 270 200 click 3
for _ in $(seq 1 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$app" 2>/dev/null; then fail "the program did not end on the right mouse button"; fi
code=0
wait "$app" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
