#!/usr/bin/env bash
# The real program under Xvfb with a print server of the test's own as the
# system's default printer: Print Index of a 67-item index, chosen from
# the Print list, gives one job of two pages whose text shows both page
# headers and all 67 lines.
set -euo pipefail

binary="$1"
work="$(mktemp -d)"
pids=()
source "$(dirname "$0")/../cups/private_cups.sh"
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  stop_private_cups
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits for a window whose name matches the pattern and prints its id.
wait_window() {
  local pattern="$1" id=""
  for _ in $(seq 1 100); do
    id="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)"
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  fail "no window named '$pattern'"
}

press() {
  local window="$1"
  shift
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers "$@"
}

start_private_cups "$work/cups" || fail "the private print server did not start"

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

mkdir -p "$work/run"
for k in $(seq 1 67); do printf '%-512s\r\n' "Article $k"; done >"$work/run/Folio.idx"

(cd "$work/run" && exec "$binary") &
pids+=($!)

about="$(wait_window '^About Folioset for Windows v1\.11$')"
press "$about" Return
report="$(wait_window '^FolioApp - Read$')"
press "$report" Return
main="$(wait_window '^Folioset for Windows v1\.11 \[FolioApp\]$')"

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
