#!/usr/bin/env bash
# Runs the driver of the league and cup windows in a Wine prefix, a data folder and a
# virtual display of its own; the screenshots become PNG files and a contact
# sheet when ImageMagick is there.
#   run_liga_e2e.sh <build folder> <driver.exe> <results folder> [play]
set -euo pipefail
if [ -z "${KARTOLAN_LIGA_DISPLAY:-}" ]; then
  export KARTOLAN_LIGA_DISPLAY=1
  exec xvfb-run -a -n 253 -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
build="$1"; driver="$2"; results="$3"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
mode="${4:-}"
# Each mode has a data folder and a Wine prefix of its own: the two runs may go in parallel.
data="$build/liga-e2e-data${mode:+-$mode}"
rm -rf "$data" "$results"
mkdir -p "$data" "$results"
cp "$build"/bin/Kartolan.exe "$build"/bin/Lunedeck.dll "$build"/bin/Sorrudeck.dll \
   "$build"/bin/Tolvadeck.dll "$build"/bin/Townpics0.dll "$build"/bin/Paarwerk.dll "$data"/
export KARTOLAN_WINEPREFIX="$build/liga-e2e-wineprefix${mode:+-$mode}"
template="$root/build/wineprefix.template"
if [ ! -f "$KARTOLAN_WINEPREFIX/system.reg" ] && [ -f "$template/.complete" ]; then
  rm -rf "$KARTOLAN_WINEPREFIX"
  cp -a "$template" "$KARTOLAN_WINEPREFIX"
  rm -f "$KARTOLAN_WINEPREFIX/.complete"
fi
rc=0
"$root/scripts/wine.sh" "$driver" "Z:$data" "Z:$results" $mode || rc=1
shopt -s nullglob
shots=("$results"/*.bmp)
if [ ${#shots[@]} -gt 0 ] && command -v convert >/dev/null; then
  for f in "${shots[@]}"; do convert "$f" "${f%.bmp}.png" && rm -f "$f"; done
  if command -v montage >/dev/null; then
    montage "$results"/*.png -label '%t' -geometry 400x300+4+4 -tile 4x -background '#dddddd' \
      "$results/contact-sheet-liga.jpg" 2>/dev/null || echo "liga-e2e: no contact sheet"
  fi
fi
grep -E "FAIL|^liga-e2e:|^== " "$results"/summary-liga.txt || true
exit $rc
