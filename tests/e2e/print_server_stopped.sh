#!/usr/bin/env bash
# The real program under Xvfb while the system's print server (the test's
# own) answers nothing, stopped with SIGSTOP: Print's readiness test says
# "PRINTER not ready!", and Print Index, the server stopped once the
# Print list is up, says "Printer Probs!!!", each within the few seconds
# the program waits for the server, read from the status line as a screen
# reader reads it; and SIGTERM while the program waits for the server ends
# it at once, with the recovery copy of an item typed just before written.
source "$(dirname "$0")/lib/session.sh"
source "$(dirname "$0")/lib/accessibility.sh"
source "$(dirname "$0")/../cups/private_cups.sh"

reader=(/usr/bin/python3 "$(dirname "$0")/lib/atspi_tree.py")
main_pattern='^Folioset for Windows v1\.11 \[FolioApp\]$'
# The program waits 5 s for the server; a loaded machine may add to it.
patience_seconds=10

more_cleanup() {
  stop_private_cups
  accessibility_cleanup
}

# Waits, up to the patience from the time given, until the status line
# reads the text.
status_reads_within() {
  local start="$1" text="$2"
  while [ $(($(date +%s) - start)) -le "$patience_seconds" ]; do
    "${reader[@]}" "$main_pattern" 2>/dev/null | grep -qxF "status bar|$text" && return 0
    sleep 0.1
  done
  fail "the status line did not read '$text' within $patience_seconds s"
}

start_private_cups "$work/cups" || fail "the private print server did not start"
start_display
start_accessibility_bus

mkdir -p "$work/run"
printf '%-512s\r\n' "Art Deco" "Zoo" >"$work/run/Folio.idx"
start_with_index

# The readiness test: P with the server stopped.
kill -STOP "$PRIVATE_CUPS_PID"
start=$(date +%s)
press "$main" p
status_reads_within "$start" "PRINTER not ready!"
kill -CONT "$PRIVATE_CUPS_PID"
echo "the readiness test said the printer is not ready"

# Print Index: the list up while the server answers, then the server stopped.
sleep 2.5 # the message's flash ends
press "$main" p
sleep 1.5 # the readiness test answered, and the list is up
kill -STOP "$PRIVATE_CUPS_PID"
start=$(date +%s)
xdotool key --clearmodifiers x
status_reads_within "$start" "Printer Probs!!!"
kill -CONT "$PRIVATE_CUPS_PID"
echo "Print Index said the printer has problems"
[ -z "$(lpstat -W completed -o 2>/dev/null)" ] || fail "a job was printed"

# An item typed, then P with the server stopped, and SIGTERM meanwhile.
sleep 2.5
input_title "$main" "Typed Title"
kill -STOP "$PRIVATE_CUPS_PID"
press "$main" p
sleep 1
start=$(date +%s)
kill -TERM "$app"
status=0
for _ in $(seq 1 30); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "SIGTERM did not end the program within 3 s"
wait "$app" || status=$?
[ "$status" -eq 143 ] || fail "the program ended with $status, not 143 (SIGTERM)"
copy="$(ls "$XDG_STATE_HOME"/folioset/*.recovery 2>/dev/null | head -n 1 || true)"
[ -n "$copy" ] || fail "no recovery copy was written"
grep -q "Typed Title" "$copy" || fail "the recovery copy lacks the item typed"
kill -CONT "$PRIVATE_CUPS_PID"
echo "SIGTERM ended the program while it waited for the server, its copy written"
