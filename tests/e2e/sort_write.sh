#!/usr/bin/env bash
# The real program under Xvfb: Sort an index by Title, ascending, chosen in
# the two popup lists by their access keys, then Write; the file must hold
# the items not marked deleted in the order that a plain byte sort of the
# same lines gives (LC_ALL=C sort), independent of the program's code.
export LC_ALL=C

source "$(dirname "$0")/lib/session.sh"

start_display

# Titles that differ in case, digits, blanks and accented letters (E acute
# is 201 in the ANSI code page), two equal titles that the authors decide
# between, and one item marked deleted (251).
mkdir -p "$work/run"
while IFS='|' read -r title authors; do
  printf '%-64s%-48s%-400s\r\n' "$(printf "$title")" "$authors" "Monthly Review"
done >"$work/run/Folio.idx" <<'ITEMS'
Zoo|Keeper
Art Deco|Brown
apple|Grower
\3731984 deleted|Nobody
1984|Orwell
Animal Farm|Orwell
Art|Zed
Art|Abel
\311clair|Baker
zebra|Stripe
 Leading blank|Space
ITEMS
[ "$(wc -c <"$work/run/Folio.idx")" -eq $((11 * 514)) ] || fail "the fixture is not 11 items"
grep -av $'^\xfb' "$work/run/Folio.idx" | sort >"$work/expected.idx"
[ "$(wc -l <"$work/expected.idx")" -eq 10 ] || fail "the expected file is not 10 items"

start_with_index

# The field list, then the order list, each answered by its access key.
press "$main" s
sleep 1
xdotool key t
sleep 1
xdotool key a
sleep 1

# Write over the index: "Back it up?" answered with Yes.
write_until_equal "$work/expected.idx" || {
  cut -c1-20 "$work/run/Folio.idx" >&2
  fail "the written index is not the byte-sorted items"
}
