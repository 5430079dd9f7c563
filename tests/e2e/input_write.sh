#!/usr/bin/env bash
# The real program under Xvfb: Input one item into an index of two, typed
# field by field into the edit form and confirmed with Alt+O, then Write;
# the file must hold the two items and then the new one exactly as this
# script composes it (fields at their columns, the page right-aligned).

source "$(dirname "$0")/lib/session.sh"

# Types a text into the focused control of the window, then moves on.
type_field() {
  xdotool type --window "$1" --delay 20 "$2"
  xdotool key --window "$1" Tab
}

start_display

mkdir -p "$work/run"
for title in "Art Deco" "Zoo"; do printf '%-512s\r\n' "$title"; done >"$work/run/Folio.idx"
cp "$work/run/Folio.idx" "$work/expected.idx"
# Title 64, Authors 48, Category 16, Source 64, Page 4 (right-aligned),
# Comment 288, On LOAN to 28.
printf '%-64s%-48s%-16s%-64s%4s%-288s%-28s\r\n' "Modern Lines" "Ann Author" "Design" \
  "Monthly Review" "12" "A comment of a few words" "Bob" >>"$work/expected.idx"

start_with_index

press "$main" i
form="$(wait_window '^FolioApp - Input$')"
xdotool windowactivate --sync "$form" 2>/dev/null || xdotool windowfocus --sync "$form"
sleep 0.5
type_field "$form" "  Modern Lines"
type_field "$form" "Ann Author"
type_field "$form" "Design"
type_field "$form" "Monthly Review"
type_field "$form" "12a"
type_field "$form" "A comment of a few words"
type_field "$form" "Bob"
press "$form" alt+o
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name '^FolioApp - Input$' >/dev/null 2>&1 || break
  sleep 0.2
done
if xdotool search --onlyvisible --name '^FolioApp - Input$' >/dev/null 2>&1; then
  fail "the form stayed open after Alt+O"
fi

# Write over the index: "Back it up?" answered with Yes.
write_until_equal "$work/expected.idx" || {
  od -c "$work/run/Folio.idx" | tail -40 >&2
  fail "the written index is not the two items and the one entered"
}
