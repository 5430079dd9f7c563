#!/usr/bin/env bash
# What a blind user hears: the real program under Xvfb with Orca, Debian's
# screen reader, at its default settings, driven by keys alone. Orca's
# speech goes to its debug log (speech-dispatcher's dummy module stands in
# for a synthesizer), and after each key the log must hold what Orca says
# of it within three seconds: the view form's item with every label and
# value, and its place at the last item; the index list's line moved to
# with its place among the 60; Find's result lines; the status line's
# messages (Size, "NO matches found!", Write's); a choice list's heading;
# a menu entry without its brackets; the help viewer's link and the title
# of the topic it opens.
source "$(dirname "$0")/lib/session.sh"
source "$(dirname "$0")/lib/accessibility.sh"

readonly kSpeechSeconds=3
# A flash on the status line holds the keys for four seconds at most
# (Size's, 70 ticks of 55 ms).
readonly kFlashSeconds=4.5

# Orca and its speech server keep their settings and sockets in the work
# folder, never the user's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"
speech="$work/orca.log"

# The speech server with its dummy module, whose sound goes to ALSA's null
# device: the machine may have no sound at all, and a module that cannot
# open its sound makes the server give up.
start_orca() {
  # Orca runs once for each user: one still ending (a test just before)
  # is waited for, and one the user runs makes the test impossible.
  for _ in $(seq 1 50); do
    pgrep -u "$(id -u)" -x orca >/dev/null || break
    sleep 0.1
  done
  if pgrep -u "$(id -u)" -x orca >/dev/null; then fail "another Orca of this user is running"; fi
  mkdir -p "$work/speechd"
  printf '%s\n' 'AudioOutputMethod "alsa"' 'AudioALSADevice "null"' \
    'AddModule "dummy" "sd_dummy" "dummy.conf"' 'DefaultModule dummy' >"$work/speechd/speechd.conf"
  speech-dispatcher --run-single --timeout 0 --log-dir "$work" --config-dir "$work/speechd" \
    >/dev/null 2>&1 &
  pids+=($!)
  # Orca would start a server of its own if this one were not listening yet.
  for _ in $(seq 1 100); do
    [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
    sleep 0.1
  done
  [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] || fail "speech-dispatcher did not start"
  # Orca writes its log through a buffer, flushed only when full, unless it
  # writes to a terminal: a pseudo-terminal of script's, copied to the log
  # as it comes.
  script --quiet --flush --command \
    "exec orca --user-prefs '$work/orca-prefs' --debug-file /dev/tty" "$speech" >/dev/null &
  pids+=($!)
  local orca=""
  for _ in $(seq 1 50); do
    orca="$(ps -o pid= --ppid "${pids[-1]}" | tr -d ' ')"
    [ -n "$orca" ] && break
    sleep 0.1
  done
  [ -n "$orca" ] && detached+=("$orca")
  for _ in $(seq 1 300); do
    grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$speech" 2>/dev/null && return 0
    sleep 0.1
  done
  tail -20 "$speech" >&2
  fail "Orca did not start"
}

# What Orca has said so far, one utterance a line (the lines of one that
# spans several joined by blanks), without the echo of the keys typed,
# which the log sets apart by a blank before its voice.
utterances() {
  tr -d '\r' <"$speech" 2>/dev/null | awk '
    / - SPEECH OUTPUT: \047/ { sub(/^.* - SPEECH OUTPUT: \047/, ""); said = $0; open = 1; next_line = 0 }
    open && next_line { said = said " " $0 }
    open { next_line = 1 }
    open && said ~ /\047 ?\{/ {
      open = 0
      if (said ~ /\047\{/) { sub(/\047\{.*$/, "", said); print said }
    }'
}

# Presses the keys and prints what Orca says after them, once a line of it
# matches the extended pattern; fails when none does within the time.
says() {
  local pattern="$1" what="$2" before heard
  shift 2
  before="$(utterances | wc -l)"
  xdotool key --clearmodifiers "$@"
  for _ in $(seq 1 $((kSpeechSeconds * 10))); do
    heard="$(utterances | tail -n +$((before + 1)))"
    if grep -qE -- "$pattern" <<<"$heard"; then
      echo "$heard"
      return 0
    fi
    sleep 0.1
  done
  echo "after $*, Orca said:" >&2
  echo "$heard" >&2
  fail "$what"
}

# Brings the main window to the front, for the key that follows; the
# window system's focus comes a little after the activation, and would
# close a menu opened before it.
to_main() {
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  sleep 1
}

start_display
start_accessibility_bus
start_orca

# Sixty items; item 1 with every field.
mkdir -p "$work/run"
{
  printf '%-64s%-48s%-16s%-64s%4s%-288s%-28s\r\n' "Art Deco" "Ann Author" "Design" \
    "Monthly Review" "12" "Lines and curves" "Bob"
  for n in $(seq 2 60); do printf '%-512s\r\n' "$(printf 'Title %02d' "$n")"; done
} >"$work/run/Folio.idx"
start_with_index
sleep 3
to_main

says '^notification Files in Memory: 60 +Room Left: 9940' "Size is not said as it shows" z
sleep "$kFlashSeconds"

# The menus: an entry's words, without the brackets that show its key.
to_main
says '^Read\.$' "the File menu's first entry is not said as Read" alt+f
says '^Write\.$' "the next entry is not said as Write" Down
xdotool key --clearmodifiers Escape Escape
sleep 0.5

# View [Item]: the item said as the form opens, and after each step.
to_main
says '^VIEW\.$' "the View choice list does not say its heading" v
says 'dialog \[between 1 - 60\]' "the starting number prompt is not said" i
form="$(says '^View \[Item\] dialog Index #1, 1 of 60\. ' "item 1 is not said" Return)"
for field in "Title: Art Deco" "Author(s): Ann Author" "Category: Design" \
  "Source: Monthly Review" "Page # 12" "Comment: Lines and curves" "On LOAN to Bob"; do
  grep -qF "$field." <<<"$form" || { echo "$form" >&2; fail "item 1 is said without '$field'"; }
done
says '^View \[Item\] dialog Index #2, 2 of 60\. Title: Title 02\. Author\(s\): blank\.' \
  "Alt+N does not say item 2" alt+n
says 'Enter Item #' "Goto does not ask for the item" alt+g
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 60
says '^View \[Item\] dialog Index #60, 60 of 60\. Title: Title 60\.' "item 60 is not said" Return
says '^View \[Item\] dialog Index #60, 60 of 60\. ' "Alt+N at the last item does not say its place" \
  alt+n
xdotool key --clearmodifiers alt+x
sleep 1

# View [Index]: each move says the top line, with its place among the 60.
to_main
says '^VIEW\.$' "the View choice list does not say its heading" v
says '^1 of 60\.$' "the index list does not say its first line's place" x
# The line's number as said, when the line and then its place "n of 60" are.
line_said() {
  local heard="$1" number
  number="$(grep -oE '^ *[0-9]+ (Art Deco|Title [0-9]+)' <<<"$heard" | tail -n 1 | awk '{print $1}')"
  [ -n "$number" ] && grep -qxF "$number of 60." <<<"$heard" && echo "$number"
}
top="$(line_said "$(says '^2 of 60\.$' "Down does not say line 2" Down)")"
[ "$top" = 2 ] || fail "Down says line '$top', not line 2"
# End shows the last full page.
last="$(line_said "$(says '^[0-9]+ of 60\.$' "End does not say its line" End)")"
[ -n "$last" ] && [ "$last" -gt 2 ] || fail "End says line '$last', not a line of the last page"
top="$(line_said "$(says '^1 of 60\.$' "Home does not say line 1" Home)")"
[ "$top" = 1 ] || fail "Home says line '$top', not line 1"
# A page on from the top: as far as the last page at most.
page="$(line_said "$(says '^[0-9]+ of 60\.$' "Page Down does not say its line" Next)")"
[ -n "$page" ] && [ "$page" -gt 1 ] && [ "$page" -le "$last" ] ||
  fail "Page Down says line '$page', not one of 2 to $last"
xdotool key --clearmodifiers Escape
sleep 1

# Find by Title to the screen: the results' lines, as the user moves; the
# 59 items titled "Title" fill more than the window.
to_main
says '^FIND\.$' "the Find choice list does not say its heading" f
says 'Enter Title' "the Find prompt is not said" t
xdotool type --delay 30 "Title"
says '^SEND TO\.$' "the destinations' choice list does not say its heading" Return
says '^ +2 Title 02\.$' "the results list does not say its first line" s
results="$(says '^2 of 59\.$' "Down in the results does not say the second one's place" Down)"
grep -qxE ' +3 Title 03\.' <<<"$results" || fail "Down in the results does not say item 3"
says '^1 of 59\.$' "Home in the results does not say the first one's place" Home
xdotool key --clearmodifiers Escape
sleep 1

# A search that finds nothing says so as the message shows.
to_main
says '^FIND\.$' "the Find choice list does not say its heading" f
says 'Enter Title' "the Find prompt is not said" t
xdotool type --delay 30 "nowhere"
says '^SEND TO\.$' "the destinations' choice list does not say its heading" Return
says '^notification NO matches found!' "NO matches found! is not said as it shows" s
sleep "$kFlashSeconds"

# Write: "has NOT been modified!" and "Back it up?" answered Yes; the
# status line's report of the writing, said as it shows.
to_main
says '^alert FolioApp - Write' "Write does not ask whether to write an unchanged index" w
says '^alert FolioApp - Write' "Write does not ask whether to back the index up" Return
says '^notification Writing \.\.\..*Folio\.idx' "Write's report is not said as it shows" Return
sleep "$kFlashSeconds"

# The help viewer: a link's text on Tab, and the topic's title after Return.
to_main
opened="$(says '^Contents push button\.$' "the help viewer does not open on its Contents button" c)"
grep -qxF "notification Folioset Help: Contents." <<<"$opened" ||
  { echo "$opened" >&2; fail "the manual's contents are not said by title"; }
link=""
for _ in $(seq 1 8); do
  heard="$(says '.' "Tab in the help viewer says nothing" Tab)"
  link="$(sed -n 's/^\(.*\) link\.$/\1/p' <<<"$heard" | tail -n 1)"
  [ -n "$link" ] && break
done
[ -n "$link" ] || fail "Tab through the help viewer reaches no link"
says "^notification ${link}\.\$" "Return on the link '$link' does not say the topic's title" Return
echo "Orca says the item, the list's lines with their places, the results, the messages," \
  "the headings, the menu's words and the manual's links and titles"
