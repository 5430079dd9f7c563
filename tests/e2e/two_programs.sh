#!/usr/bin/env bash
# Two programs on one index lose nothing: A enters an item, B starts on
# the same index (and is not offered A's copy, A's while A runs) and
# enters one, A enters another; both are lost to kill -9. Each kept a copy
# of its own, and the next start offers both, the newest (A's) first.

source "$(dirname "$0")/lib/session.sh"

start_display

mkdir -p "$work/run"
for title in "Art Deco" "Zoo"; do printf '%-512s\r\n' "$title"; done >"$work/run/Folio.idx"
copies="$XDG_STATE_HOME/folioset"

# The one visible window of the process whose name matches.
window_of() {
  local pid="$1" pattern="$2" id=""
  for _ in $(seq 1 100); do
    id="$(xdotool search --all --onlyvisible --pid "$pid" --name "$pattern" 2>/dev/null | head -n 1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  fail "no window named '$pattern' of process $pid"
}

# Enters an item with its title alone in the program of the pid.
input_item() {
  local pid="$1" title="$2" form
  press "$(window_of "$pid" '^Folioset for Windows v1\.11 \[FolioApp\]$')" i
  form="$(window_of "$pid" '^FolioApp - Input$')"
  xdotool windowactivate --sync "$form" 2>/dev/null || xdotool windowfocus --sync "$form"
  sleep 0.5
  xdotool type --window "$form" --delay 20 "$title"
  press "$form" alt+o
  for _ in $(seq 1 50); do
    xdotool search --all --onlyvisible --pid "$pid" --name '^FolioApp - Input$' >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "the Input form of $title stayed open"
}

# Starts a program on the index and answers its About box and read report;
# its pid is in $app.
start_program() {
  (cd "$work/run" && exec "$binary") &
  app=$!
  pids+=($app)
  press "$(window_of "$app" '^About Folioset for Windows v1\.11$')" Return
  press "$(window_of "$app" '^FolioApp - Read$')" Return
  window_of "$app" '^Folioset for Windows v1\.11 \[FolioApp\]$' >/dev/null
}

# The copy that holds the title, by its name.
copy_with() { grep -l --fixed-strings "$1" "$copies"/*.recovery 2>/dev/null || true; }

start_program
a=$app
input_item "$a" "From A"
sleep 3
[ -n "$(copy_with "From A")" ] || fail "A kept no copy"

start_program
b=$app
# A's copy was not offered to B: only B's main window is open.
sleep 1
[ -z "$(xdotool search --all --onlyvisible --pid "$b" --name '^FolioApp - Read$' 2>/dev/null || true)" ] ||
  fail "B was offered A's copy"
input_item "$b" "From B"
sleep 3
input_item "$a" "Again A"
sleep 3
kill -9 "$a" "$b"
wait "$a" "$b" 2>/dev/null || true

a_copy="$(copy_with "Again A")"
b_copy="$(copy_with "From B")"
[ -n "$a_copy" ] && [ -n "$b_copy" ] || fail "a program's items are in no copy"
[ "$a_copy" != "$b_copy" ] || fail "the two programs shared one copy"
grep -q --fixed-strings "From A" "$a_copy" || fail "A's first item left its copy"
[ "$(stat -c %a "$a_copy")" = 600 ] && [ "$(stat -c %a "$b_copy")" = 600 ] ||
  fail "a copy is readable by others"

# The next start asks twice: A's copy first (the newer), kept with No and
# No; then B's, restored with Yes, and written.
(cd "$work/run" && exec "$binary") &
app=$!
pids+=($app)
press "$(window_of "$app" '^About Folioset for Windows v1\.11$')" Return
report="$(window_of "$app" '^FolioApp - Read$')"
press "$report" Return
answer_next() {
  local previous="$1" key="$2" box=""
  for _ in $(seq 1 100); do
    box="$(xdotool search --all --onlyvisible --pid "$app" --name '^FolioApp - Read$' 2>/dev/null |
      grep -vx "$previous" | head -n 1 || true)"
    [ -n "$box" ] && break
    sleep 0.2
  done
  [ -n "$box" ] || fail "no box after $previous"
  press "$box" "$key"
  echo "$box"
}
first="$(answer_next "$report" Escape)"  # Restore them? No
second="$(answer_next "$first" Escape)"  # Discard them for good? No
answer_next "$second" Return >/dev/null  # the next copy: Restore them? Yes
main="$(window_of "$app" '^Folioset for Windows v1\.11 \[FolioApp\]$')"
{ head -c 1028 "$work/run/Folio.idx"; printf '%-192s%4s%-316s\r\n' "From B" "0" ""; } >"$work/expected.idx"
write_until_equal "$work/expected.idx" || fail "Write did not write B's restored item"
# The restored copy goes once the write has been checked, a moment after
# the file.
for _ in $(seq 1 50); do
  [ -f "$b_copy" ] || break
  sleep 0.2
done
[ ! -f "$b_copy" ] || fail "B's restored copy stayed after Write"
[ -f "$a_copy" ] || fail "A's kept copy went"
kill -9 "$app"
