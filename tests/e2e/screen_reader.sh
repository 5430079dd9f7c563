#!/usr/bin/env bash
# The real program under Xvfb as a screen reader reads it, on an
# accessibility bus of the test's own (a session bus, at-spi2-core's bus
# launcher and registry) with the screen reader's switch on: the view form
# of item 1 of a three-item index, its texts and its buttons' names; the
# form of item 2 after Alt+N; and the rows of View [Index].
source "$(dirname "$0")/lib/session.sh"
source "$(dirname "$0")/lib/accessibility.sh"

# Debian's own Python, which has the AT-SPI bindings (python3-gi).
reader=(/usr/bin/python3 "$(dirname "$0")/lib/atspi_tree.py")

# Reads the window until its tree holds the line, and prints the tree.
read_until() {
  local pattern="$1" line="$2" tree=""
  for _ in $(seq 1 50); do
    tree="$("${reader[@]}" "$pattern" 2>/dev/null || true)"
    grep -qxF "$line" <<<"$tree" && { echo "$tree"; return 0; }
    sleep 0.2
  done
  echo "$tree" >&2
  fail "the window '$pattern' never read '$line'"
}

# The view form of an item as the reader must find it.
view_form() {
  local number="$1" title="$2" authors="$3" category="$4" source="$5" page="$6" comment="$7" loan="$8"
  printf '%s\n' "dialog|View [Item]" "label|Index #$number" \
    "label|Title:" "label|Author(s):" "label|Category:" "label|Source:" "label|Page #" \
    "label|Comment:" "label|$title" "label|$authors" "label|$category" "label|$source" \
    "label|$page" "label|$comment" "label|On LOAN to" "label|$loan" \
    "push button|Prev" "push button|Next" "push button|Goto" "push button|Exit"
}

start_display
start_accessibility_bus

mkdir -p "$work/run"
{
  printf '%-64s%-48s%-16s%-64s%4s%-288s%-28s\r\n' "Art Deco" "Ann Author" "Design" \
    "Monthly Review" "12" "Lines and curves" "Bob"
  printf '%-512s\r\n' "Bridges" "Castles"
} >"$work/run/Folio.idx"

start_with_index

# View, Item; the starting item 1 offered, taken with Return.
press "$main" v
sleep 1
xdotool key --clearmodifiers i
press "$(wait_window '^View \[Item\]$')" Return
tree="$(read_until '^View \[Item\]$' 'label|Index #1')"
diff <(view_form 1 "Art Deco" "Ann Author" "Design" "Monthly Review" 12 "Lines and curves" Bob) \
  <(echo "$tree") >&2 || fail "the view form of item 1 does not read as it shows"

press "$(wait_window '^View \[Item\]$')" alt+n
tree="$(read_until '^View \[Item\]$' 'label|Index #2')"
diff <(view_form 2 Bridges "" "" "" "" "" "") <(echo "$tree") >&2 ||
  fail "the view form of item 2 does not read as it shows"
press "$(wait_window '^View \[Item\]$')" alt+x

# View, Index: the list window's rows, one for each line it shows.
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name '^View \[Item\]$' >/dev/null 2>&1 || break
  sleep 0.2
done
press "$main" v
sleep 1
xdotool key --clearmodifiers x
tree="$(read_until '^View \[Index\]$' 'list item|   3 Castles')"
rows="$(grep '^list item|' <<<"$tree")"
[ "$(wc -l <<<"$rows")" -eq 3 ] || { echo "$tree" >&2; fail "the list does not hold three rows"; }
grep -q '^list item|   1 Art Deco ' <<<"$rows" && grep -qxF 'list item|   2 Bridges' <<<"$rows" ||
  { echo "$tree" >&2; fail "the rows do not read as their lines"; }
grep -q '^frame|View \[Index\]$' <<<"$tree" && grep -q '^list|' <<<"$tree" ||
  { echo "$tree" >&2; fail "the list window is not a window holding a list"; }
echo "the view form, its next item and the index list read as they show"
