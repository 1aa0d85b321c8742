#!/usr/bin/env bash
# Prints the score sheet in a Wine prefix of its own (the test installs a file
# printer there), turns the PostScript file into one picture per page and lets
# the test program count the rows on them. The pictures stay beside the results.
#   run_print_test.sh <build folder> <print_sheet_test.exe> <results folder>
set -euo pipefail
# The score sheet window needs a screen: one of its own.
if [ -z "${KARTOLAN_PRINT_DISPLAY:-}" ]; then
  export KARTOLAN_PRINT_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
build="$1"; program="$2"; results="$3"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
rm -rf "$results"
mkdir -p "$results"
if ! command -v gs >/dev/null; then
  echo "Ghostscript (gs) is missing: scripts/setup.sh installs it" >&2
  exit 1
fi
export KARTOLAN_WINEPREFIX="$build/print-sheet-wineprefix"
template="$root/build/wineprefix.template"
rm -rf "$KARTOLAN_WINEPREFIX"
if [ -f "$template/.complete" ]; then
  cp -a "$template" "$KARTOLAN_WINEPREFIX"
  rm -f "$KARTOLAN_WINEPREFIX/.complete"
fi
"$root/scripts/wine.sh" "$program" print "Z:$results"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r100 -sOutputFile="$results/sheet-%d.pgm" "$results/sheet.ps"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -r100 -sOutputFile="$results/sheet-%d.png" "$results/sheet.ps"
rc=0
"$root/scripts/wine.sh" "$program" check "Z:$results" || rc=1
rm -f "$results"/sheet-*.pgm
WINEPREFIX="$KARTOLAN_WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
exit $rc
