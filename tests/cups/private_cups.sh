#!/usr/bin/env bash
# A print server of the tests' own, never the machine's: cupsd with every
# folder in a temporary folder, listening on a socket there, and one
# printer, "folio", made the default. Its device is a plain file:
# (a FIFO that nobody reads would block the whole server), and its PPD
# lets a PDF job through the PDF-to-PDF filter alone, so that pdftotext
# can read back the text of what was printed.
#
# Sourced:  start_private_cups FOLDER   (exports CUPS_SERVER, PRIVATE_CUPS_PID,
#                                        PRINTED_FILE,
#                                        and PRIVATE_CUPS_PPD, the printer's PPD)
#           stop_private_cups
#           FOLDER's parent is made readable by all: give it a folder of
#           its own, such as one from mktemp -d.
# Run:      private_cups.sh COMMAND ARGS...  (the command runs with the
#           server up and CUPS_SERVER pointing at it; its exit code is kept)

private_cups_pid=""

write_private_ppd() {
  cat >"$1" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "FOLIOPDF.PPD"
*Manufacturer: "Folioset Tests"
*Product: "(Folioset PDF)"
*ModelName: "Folioset PDF"
*ShortNickName: "Folioset PDF"
*NickName: "Folioset PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Page Region: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
PPD
}

# Waits until the server answers on its socket.
wait_private_cups() {
  for _ in $(seq 1 100); do
    lpstat -r 2>/dev/null | grep -q "is running" && return 0
    sleep 0.1
  done
  echo "the private print server did not start" >&2
  cat "$private_cups_root/log/error_log" >&2 2>/dev/null || true
  return 1
}

start_private_cups() {
  local root="$1"
  private_cups_root="$root"
  mkdir -p "$root"/{etc/ppd,spool/tmp,cache,state,tmp,log,out}
  # The server's filters run as lp, which must reach every folder, from
  # the caller's temporary folder (made for its owner alone) down: a
  # filter that cannot read the spooled job fails it.
  chmod 755 "$(dirname "$root")" "$root" "$root"/*
  chmod 777 "$root/out" "$root/tmp" "$root/spool/tmp"
  cat >"$root/etc/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel warn
MaxLogSize 0
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  cat >"$root/etc/cups-files.conf" <<CONF
ServerRoot $root/etc
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/tmp
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
Printcap $root/state/printcap
FileDevice Yes
SystemGroup root
CONF
  write_private_ppd "$root/folio.ppd"
  cupsd -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" &
  private_cups_pid=$!
  export CUPS_SERVER="$root/cups.sock"
  export PRIVATE_CUPS_PID="$private_cups_pid"
  wait_private_cups || return 1
  export PRINTED_FILE="$root/out/printed.pdf"
  export PRIVATE_CUPS_PPD="$root/folio.ppd"
  lpadmin -p folio -E -v "file://$PRINTED_FILE" -P "$root/folio.ppd" || return 1
  lpadmin -d folio || return 1
}

stop_private_cups() {
  if [ -n "$private_cups_pid" ]; then
    # A server a test stopped (SIGSTOP) takes no other signal until it goes on.
    kill -CONT "$private_cups_pid" 2>/dev/null || true
    kill "$private_cups_pid" 2>/dev/null || true
    wait "$private_cups_pid" 2>/dev/null || true
    private_cups_pid=""
  fi
}

# Waits until no job is left on the server (the printed file is whole).
wait_print_jobs_done() {
  for _ in $(seq 1 150); do
    [ -z "$(lpstat -o 2>/dev/null)" ] && return 0
    sleep 0.2
  done
  echo "the print job did not finish" >&2
  return 1
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  folder="$(mktemp -d)"
  trap 'stop_private_cups; rm -rf "$folder"' EXIT
  start_private_cups "$folder/cups"
  set +e
  "$@"
  code=$?
  exit $code
fi
