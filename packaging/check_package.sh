#!/usr/bin/env bash
# Makes the Debian package from the build folder in a temporary folder,
# unpacks it with dpkg-deb and checks it as a user's system would meet it:
# its control fields and the dependencies found from the linked libraries,
# every file in its place and nothing else, the desktop entry, the metainfo
# and the man pages valid and pointing at what the package holds, the
# programs stripped, hardened as Debian builds its packages and free of
# build-folder paths, and the unpacked
# folioset-cli answering --help for itself and for each command of its man
# page, the copyright and changelog Debian asks for, and lintian finding no
# error. Arguments: the cpack program, the build's CPackConfig.cmake, and
# the package version (upstream-release).
set -euo pipefail
cpack=$1 config=$2 version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if ! "$cpack" -G DEB --config "$config" -B "$work" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
deb="$work/folioset_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
  echo "FAIL: no $(basename "$deb"); cpack made: $(cd "$work" && ls ./*.deb 2>/dev/null)" >&2
  exit 1
fi

# Control fields: field, then the extended regular expression its value
# must match.
while read -r field pattern; do
  value=$(dpkg-deb -f "$deb" "$field")
  [[ "$value" =~ $pattern ]] || fail "$field is '$value', not /$pattern/"
done <<FIELDS
Package ^folioset$
Version ^${version//./\\.}$
Architecture ^${arch}$
Section ^utils$
Maintainer ^[^<>]+\ <[^@<>]+@[^@<>]+>$
FIELDS
# A short description and, on the lines after it, a long one.
description=$(dpkg-deb -f "$deb" Description)
[ "$(printf '%s\n' "$description" | wc -l)" -ge 2 ] || fail "no long description: '$description'"
long_lines=$(printf '%s\n' "$description" | awk 'length > 80')
[ -z "$long_lines" ] || fail "description lines longer than 80 columns: $long_lines"
# Found by dpkg-shlibdeps from what the programs link, never written by
# hand; and the fonts, which no library names.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6widgets6 libqt6printsupport6 libcups2 libasound2 \
  fonts-liberation; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
    fail "Depends lacks $library: '$depends'"
done
# A native window on Wayland wants Qt's Wayland platform.
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ ", $recommends," == *", qt6-wayland,"* ]] || fail "Recommends lacks qt6-wayland: '$recommends'"
others=$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')
[ -z "$others" ] || fail "files not owned by root: $others"

root="$work/root"
dpkg-deb -x "$deb" "$root"
expected="./usr/bin/folioset
./usr/bin/folioset-cli
./usr/lib/folioset/folioset-cli-sheets.so
./usr/share/applications/folioset.desktop
./usr/share/bash-completion/completions/folioset-cli
./usr/share/doc/folioset/changelog.Debian.gz
./usr/share/doc/folioset/copyright
./usr/share/folioset/Folio.hlp
./usr/share/icons/hicolor/32x32/apps/folioset.png
./usr/share/icons/hicolor/64x64/apps/folioset.png
./usr/share/man/man1/folioset-cli.1.gz
./usr/share/man/man1/folioset.1.gz
./usr/share/metainfo/org.folioset.folioset.metainfo.xml
./usr/share/pixmaps/folioset.xpm"
actual=$(cd "$root" && find . ! -type d | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  fail "the package's files differ from the list (- expected, + packaged):
$(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]' | sed 's/^</-/; s/^>/+/')"
fi

for program in "$root"/usr/bin/*; do
  [ -x "$program" ] || fail "$program is not executable"
  sections=$(readelf -S "$program")
  [[ "$sections" != *.debug_info* ]] || fail "$program is not stripped"
  dynamic=$(readelf -d "$program")
  [[ "$dynamic" != *RPATH* && "$dynamic" != *RUNPATH* ]] || fail "$program has a run path: $dynamic"
  # Debian's hardening (hardening=+all): relocations bound at start and
  # then read-only, a position-independent executable, the stack protector
  # and the fortified functions (their _chk forms) in what it calls.
  [[ "$dynamic" =~ BIND_NOW|Flags:.*\ NOW ]] || fail "$program is not linked with -z now: $dynamic"
  headers=$(readelf -lW "$program")
  [[ "$headers" == *GNU_RELRO* ]] || fail "$program has no read-only relocations (relro)"
  [[ "$(readelf -hW "$program")" =~ Type:\ +DYN ]] || fail "$program is not position-independent"
  symbols=$(readelf --dyn-syms -W "$program")
  [[ "$symbols" == *__stack_chk_fail* ]] || fail "$program has no stack protector"
  [[ "$symbols" =~ __[a-z]+_chk[@[:space:]] ]] || fail "$program calls no fortified (_chk) function"
done

# The PNG icons: a PNG of the size their folder names, transparency kept
# (an alpha channel or a transparent palette entry).
for png in "$root"/usr/share/icons/hicolor/*/apps/folioset.png; do
  side=$(basename "$(dirname "$(dirname "$png")")")
  header=$(od -An -tx1 -N26 "$png" | tr -d ' \n')
  [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  size="$((16#${header:32:8}))x$((16#${header:40:8}))"
  [ "$size" = "$side" ] || fail "$png is $size, not $side"
  colour_type=${header:50:2}
  [[ "$colour_type" = 04 || "$colour_type" = 06 ]] || LC_ALL=C grep -q tRNS "$png" ||
    fail "$png has no transparency"
done

# The desktop entry and the metainfo: valid, and naming what is packaged.
desktop="$root/usr/share/applications/folioset.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_program" ] || fail "Exec=$exec_program is not in usr/bin"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/usr/share/icons/hicolor/32x32/apps/$icon.png" ] || fail "Icon=$icon is not in hicolor"
metainfo="$root/usr/share/metainfo/org.folioset.folioset.metainfo.xml"
appstreamcli validate --no-net "$metainfo" > "$work/appstream.log" 2>&1 ||
  fail "appstreamcli refuses the metainfo: $(cat "$work/appstream.log")"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$root/usr/share/applications/$launchable" ] || fail "launchable '$launchable' is not packaged"
for binary in $(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo"); do
  [ -x "$root/usr/bin/$binary" ] || fail "metainfo names the binary $binary, not in usr/bin"
done

# The man pages: formatted without a single warning, in UTF-8 and in the C
# locale, where a character that ASCII lacks would be dropped.
for page in "$root"/usr/share/man/man1/*.1.gz; do
  for locale in C.UTF-8 C; do
    if ! LC_ALL=$locale MANWIDTH=80 man --warnings=w -l "$page" > "$work/page.txt" 2> "$work/page.err" ||
        [ -s "$work/page.err" ] || [ ! -s "$work/page.txt" ]; then
      fail "$(basename "$page") does not format cleanly in $locale: $(cat "$work/page.err")"
    fi
  done
done

# The unpacked folioset-cli runs, and knows each command its man page names.
cli="$root/usr/bin/folioset-cli"
if ! "$cli" --help > "$work/help.txt" 2>&1 || ! grep -q 'folioset-cli' "$work/help.txt"; then
  fail "folioset-cli --help: $(cat "$work/help.txt")"
fi
commands=$(zcat "$root/usr/share/man/man1/folioset-cli.1.gz" |
  sed -n '/^\.SH SYNOPSIS/,/^\.SH/{/^\.B folioset\\-cli$/{n;s/^\.B \([a-z]*\)$/\1/p}}')
[ -n "$commands" ] || fail "no commands in the SYNOPSIS of folioset-cli.1"
for command in $commands; do
  "$cli" "$command" --help > /dev/null 2>&1 || fail "folioset-cli $command --help exits with $?"
done

# The copyright in Debian's machine-readable form, its licence the text of
# the repository's LICENSE; the changelog naming this version.
copyright="$root/usr/share/doc/folioset/copyright"
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'License: Expat' "$copyright" || fail "the copyright file names no Expat (MIT) licence"
license="$(dirname "$0")/../LICENSE"
if ! diff <(sed -n '/^Permission/,$p' "$license") \
  <(sed -n '/^ Permission/,$p' "$copyright" | sed 's/^ //; s/^\.$//') > "$work/license.diff"; then
  fail "the copyright file's licence differs from LICENSE: $(cat "$work/license.diff")"
fi
zcat "$root/usr/share/doc/folioset/changelog.Debian.gz" | head -1 | grep -q "^folioset ($version) " ||
  fail "the changelog does not begin with version $version"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo names no MIT licence"
grep -q '<url type="homepage">https\?://[^<]*</url>' "$metainfo" || fail "the metainfo has no homepage"

# Debian's own rules: no error, and none of the hardening tags (some of
# which are only informational, hence -I). The warnings a package built
# here cannot avoid (no bug closed by a first upload) are shown, not
# failed.
status=0
lintian -I --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 || status=$?
grep '^W: ' "$work/lintian.log" >&2 || true
errors=$(grep -E '^[EX]: ' "$work/lintian.log" || true)
hardening=$(grep -E '^[EWIX]: .* hardening-' "$work/lintian.log" || true)
if [ -n "$errors" ]; then
  fail "lintian: $errors"
elif [ -n "$hardening" ]; then
  fail "lintian finds the build not hardened: $hardening"
elif [ "$status" -ne 0 ]; then
  fail "lintian failed ($status): $(cat "$work/lintian.log")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$deb"): every check passed"
