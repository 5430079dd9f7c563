# The Wayland runs of on_display.sh run again only a run that died of the
# Wayland client's known abort: a command that dies so once and then
# succeeds passes, one that dies of another signal once (a crash of the
# program's own code) fails though its second run would pass, and a
# signal after the known message's absence is never retried.
#   on_display_rerun_test.sh
set -euo pipefail
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A command that dies of signal $1 (printing $2 on the standard error) on
# its first run and succeeds on any later one.
cat > "$work/flaky.sh" <<'SCRIPT'
if [ ! -e "$3" ]; then
  touch "$3"
  echo "$2" >&2
  kill -s "$1" $$
fi
exit 0
SCRIPT

expect() {
  local want=$1 name=$2 signal=$3 message=$4 status=0
  rm -f "$work/ran-$name"
  bash "$here/on_display.sh" wayland bash "$work/flaky.sh" "$signal" "$message" \
    "$work/ran-$name" > /dev/null 2>&1 || status=$?
  if [ "$want" = passes ] && [ "$status" -ne 0 ]; then
    echo "FAIL: $name: status $status, the run was not retried" >&2
    failures=$((failures + 1))
  elif [ "$want" = fails ] && [ "$status" -eq 0 ]; then
    echo "FAIL: $name: retried and passed" >&2
    failures=$((failures + 1))
  fi
}

expect passes known_abort ABRT \
  "tests: ../src/wayland-client.c:229: wl_proxy_unref: Assertion \`proxy->refcount > 0' failed."
expect fails crash SEGV "a crash of the program's own code"
expect fails other_abort ABRT "tests: ../src/shell/state.cpp:10: Check: Assertion \`false' failed."

[ "$failures" -eq 0 ] || exit 1
echo "only the known abort is run again"
