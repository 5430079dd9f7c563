#!/usr/bin/env bash
# The real program under Xvfb with a print server of the test's own as the
# system's default printer: Print Index of a 67-item index, chosen from
# the Print list, gives one job of two pages whose text shows both page
# headers and all 67 lines.
source "$(dirname "$0")/lib/session.sh"
source "$(dirname "$0")/../cups/private_cups.sh"
more_cleanup() { stop_private_cups; }

start_private_cups "$work/cups" || fail "the private print server did not start"

start_display

mkdir -p "$work/run"
for k in $(seq 1 67); do printf '%-512s\r\n' "Article $k"; done >"$work/run/Folio.idx"

start_with_index

# "P" shows the Print list; "X" is the access key of its entry Inde&X.
press "$main" p
sleep 1
xdotool key --clearmodifiers x

for _ in $(seq 1 150); do
  [ -s "$PRINTED_FILE" ] && [ -z "$(lpstat -o 2>/dev/null)" ] && break
  sleep 0.2
done
[ -s "$PRINTED_FILE" ] || fail "nothing was printed"
wait_print_jobs_done || fail "the print job did not finish"
completed="$(lpstat -W completed -o | wc -l)"
[ "$completed" -eq 1 ] || fail "$completed jobs were printed, not one"

pdftotext -layout "$PRINTED_FILE" "$work/printed.txt"
pages="$(tr -cd '\f' <"$work/printed.txt" | wc -c)"
[ "$pages" -eq 2 ] || fail "the job has $pages pages, not 2"
# A page's first line starts with the form feed that ends the page before.
header="^[$(printf '\f') ]*Folio\\.idx \\(67 files\\) +"
grep -Eq "$header-1- +[0-9:]{8} " "$work/printed.txt" || fail "no header of page 1"
grep -Eq "$header-2- +[0-9:]{8} " "$work/printed.txt" || fail "no header of page 2"
for k in $(seq 1 67); do
  grep -Eq "^ *$k +Article $k *\$" "$work/printed.txt" || fail "no line of item $k"
done
# Item 67 is the one line of the second page.
second="$(awk 'BEGIN { RS = "\f" } NR == 2' "$work/printed.txt")"
[ "$(grep -Ec 'Article' <<<"$second")" -eq 1 ] && grep -Eq '^ *67 +Article 67' <<<"$second" ||
  fail "page 2 does not hold item 67 alone"
echo "printed two pages with both headers and all 67 lines"
