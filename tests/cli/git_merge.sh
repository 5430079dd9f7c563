#!/bin/bash
# git merges two branches of an index through folioset-cli's merge driver,
# set up as the README shows it: both branches' additions, removals and
# changes come in, the result is an index the program reads; a change made
# differently on both is a conflict git reports, the file still an index
# (ours kept, no conflict markers); git diff shows the changed items a line
# each. git runs with a home and configuration of its own in a temporary
# folder, never the machine's or the user's.
#   git_merge.sh FOLIOSET_CLI
set -euo pipefail

cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=$work/home/.gitconfig
unset GIT_DIR GIT_WORK_TREE GIT_INDEX_FILE GIT_OBJECT_DIRECTORY GIT_CONFIG GIT_CONFIG_PARAMETERS
export GIT_AUTHOR_DATE='2026-01-02T10:00:00Z' GIT_COMMITTER_DATE='2026-01-02T10:00:00Z'
mkdir -p "$HOME"
git config --global user.name "Folioset Test"
git config --global user.email test@folioset.invalid
git config --global init.defaultBranch main

fail() {
  echo "git_merge.sh: $*" >&2
  exit 1
}

# index NAME: the index NAME made from the CSV rows on the standard input.
index() {
  { echo "title,comment,on_loan"; cat; } > "$work/rows.csv"
  "$cli" import "$work/rows.csv" --output "$1" --force
}

repo=$work/repo
mkdir -p "$repo"
cd "$repo"
git init -q
# The lines the README shows.
echo '*.idx merge=folioset diff=folioset -text' > .gitattributes
git config merge.folioset.name "Folioset index"
git config merge.folioset.driver "'$cli' merge %O %A %B --output %A --force"
git config diff.folioset.textconv "'$cli' export --format jsonl"

index Folio.idx <<'EOF'
Alpha,first,
Bravo,second,
Charlie,third,
Delta,fourth,
Echo,fifth,
EOF
git add .gitattributes Folio.idx
git commit -qm base

git checkout -qb other
index Folio.idx <<'EOF'
Alpha,first,Ann
Bravo,second,
Charlie,third,
Echo,changed there,
Golf,added there,
EOF
git commit -qam "other: Delta removed, Echo changed, Golf added, Alpha lent"

git checkout -q main
index Folio.idx <<'EOF'
Alpha,first,
Charlie,changed here,
Delta,fourth,
Echo,fifth,
Foxtrot,added here,
EOF
git commit -qam "main: Bravo removed, Charlie changed, Foxtrot added"

# git diff shows the items that changed, one line each, without numbers.
diff=$(git diff HEAD~1 HEAD -- Folio.idx)
grep -q '^-{"title":"Bravo",' <<< "$diff" || fail "git diff does not show Bravo removed: $diff"
grep -q '^+{"title":"Charlie",.*"comment":"changed here"' <<< "$diff" ||
  fail "git diff does not show Charlie changed: $diff"
grep -q '^+{"title":"Foxtrot",' <<< "$diff" || fail "git diff does not show Foxtrot added: $diff"
if grep -q '^ *[-+] *[0-9]' <<< "$diff"; then fail "git diff shows numbered lines: $diff"; fi

git merge -q --no-edit other || fail "git merge of two branches without a conflict failed"
index "$work/expected.idx" <<'EOF'
Alpha,first,Ann
Charlie,changed here,
Echo,changed there,
Golf,added there,
Foxtrot,added here,
EOF
cmp Folio.idx "$work/expected.idx" ||
  fail "the merged index is not the expected one: $("$cli" export --format jsonl Folio.idx)"
"$cli" check Folio.idx > "$work/check.txt" || fail "check refuses the merged index"
grep -qx 'items: 5' "$work/check.txt" || fail "check of the merged index: $(cat "$work/check.txt")"
[[ -z $(git status --porcelain) ]] || fail "the merge left changes: $(git status --porcelain)"

# A change made differently on both sides: git reports a conflict.
git checkout -qb mine
index Folio.idx <<'EOF'
Alpha,mine,Ann
Charlie,changed here,
Echo,changed there,
Golf,added there,
Foxtrot,added here,
EOF
git commit -qam "mine: Alpha's comment"
git checkout -q main
index Folio.idx <<'EOF'
Alpha,yours,Ann
Charlie,changed here,
Echo,changed there,
Golf,added there,
Foxtrot,added here,
Hotel,added with the conflict,
EOF
git commit -qam "main: Alpha's comment otherwise, Hotel added"
git checkout -q mine
if git merge --no-edit main > "$work/merge.txt" 2>&1; then
  fail "git merge of a conflicting change succeeded: $(cat "$work/merge.txt")"
fi
grep -q 'CONFLICT.*Folio.idx' "$work/merge.txt" || fail "git names no conflict: $(cat "$work/merge.txt")"
grep -q ':1:197: conflict: comment of "Alpha" changed differently on both sides; ours kept' \
  "$work/merge.txt" || fail "the driver does not name the conflict: $(cat "$work/merge.txt")"
[[ $(git status --porcelain Folio.idx) == "UU Folio.idx" ]] ||
  fail "git does not hold Folio.idx as conflicted: $(git status --porcelain)"
if grep -q '^<<<<<<<\|^>>>>>>>\|^=======' Folio.idx; then fail "conflict markers in the index"; fi
"$cli" check Folio.idx > "$work/check.txt" || fail "check refuses the index after the conflict"
grep -qx 'items: 6' "$work/check.txt" || fail "check after the conflict: $(cat "$work/check.txt")"
"$cli" export --format jsonl Folio.idx | grep -q '^{"title":"Alpha",.*"comment":"mine"' ||
  fail "ours' value is not kept: $("$cli" export --format jsonl Folio.idx)"
"$cli" export --format jsonl Folio.idx | grep -q '^{"title":"Hotel",' ||
  fail "the other branch's addition is missing beside the conflict"
echo "git merged the index through folioset-cli merge"
