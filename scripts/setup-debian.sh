#!/usr/bin/env bash
# Installs the Debian packages Folioset needs to build, run and test.
# Idempotent and non-interactive; as root, or through sudo otherwise.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-private-dev qt6-qpa-plugins libasound2-dev
  # Qt's native windows on Wayland, and a headless Wayland display for the
  # tests of it (driven through the accessibility bus below).
  qt6-wayland weston
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-liberation
  xvfb xauth x11-utils xdotool openbox xterm
  # What a screen reader reads through, for the end-to-end test: a session
  # bus, the accessibility bus with its registry, and Python's AT-SPI
  # bindings.
  dbus-daemon dbus-bin at-spi2-core python3-gi gir1.2-atspi-2.0
  # The screen reader most Linux users have, for the test of what is heard:
  # Orca, and the speech server it speaks through (its dummy output module
  # stands in for a synthesizer; the test reads Orca's debug log).
  orca speech-dispatcher
  libcups2-dev
  # The hash of an index file's bytes, to tell another program's change.
  libxxhash-dev
  # The sheets folioset-cli exports and imports: ods is a zip (libzip) of
  # XML written by libxml2's writer, xlsx is written by libxlsxwriter; both
  # are read by parsing their XML in place (pugixml, several times faster
  # than libxml2's reader over a sheet of thousands of rows).
  libzip-dev libxml2-dev libxlsxwriter-dev libpugixml-dev
  # A real spreadsheet for the tests of those sheets: LibreOffice's Calc
  # without a display, which saves the sheets the import tests read, and
  # opens the exported ones and saves them again (as ods, xlsx and CSV).
  libreoffice-calc-nogui
  # A private print server for the tests, its PDF-to-PDF filter, and a
  # reader of the printed text.
  cups-daemon cups-client cups-filters poppler-utils
  # The Debian package: its dependencies (dpkg-shlibdeps), and the checks
  # of its desktop entry, metainfo and man pages, and of the whole package
  # by Debian's own rules.
  dpkg-dev desktop-file-utils appstream man-db lintian
  # The test of folioset-cli merge as git's merge driver, and of its text
  # conversion for git diff.
  git
  # The format test of the sources.
  clang-format
  # The FAT and exFAT images of the writing tests, mounted through FUSE:
  # file systems that keep no change time of their own and have no unnamed
  # temporary files.
  dosfstools fusefat exfatprogs exfat-fuse
  # The drawing script of the pictures, which a test runs; and Python's
  # json module, which reads folioset-cli's JSON Lines back in a test.
  python3
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
