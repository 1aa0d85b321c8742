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
pictures() {  # name
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r100 -sOutputFile="$results/$1-%d.pgm" "$results/$1.ps"
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -r100 -sOutputFile="$results/$1-%d.png" "$results/$1.ps"
}
rc=0
"$root/scripts/wine.sh" "$program" print "Z:$results"
pictures sheet
"$root/scripts/wine.sh" "$program" check "Z:$results" sheet || rc=1
# The program itself, through its menu command, from a data folder of its own.
data="$build/print-sheet-data"
rm -rf "$data"
mkdir -p "$data"
cp "$build"/bin/Kartolan.exe "$build"/bin/Lunedeck.dll "$build"/bin/Sorrudeck.dll \
   "$build"/bin/Tolvadeck.dll "$build"/bin/Townpics0.dll "$build"/bin/Paarwerk.dll "$data"/
if "$root/scripts/wine.sh" "$program" menu "Z:$data" "Z:$results"; then
  pictures menu
  "$root/scripts/wine.sh" "$program" check "Z:$results" menu || rc=1
else
  rc=1
fi
rm -f "$results"/*.pgm
WINEPREFIX="$KARTOLAN_WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
# A passed run's prefix (about 450 MB) goes; a failed run's stays to be looked at.
if [ $rc -eq 0 ] && [ -z "${KARTOLAN_KEEP_PREFIX:-}" ]; then
  WINEPREFIX="$KARTOLAN_WINEPREFIX" /usr/lib/wine/wineserver -w 2>/dev/null || true
  rm -rf "$KARTOLAN_WINEPREFIX"
fi
exit $rc
