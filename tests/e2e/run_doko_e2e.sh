#!/usr/bin/env bash
# Runs the Doppelkopf driver in a Wine prefix, a data folder and a
# virtual display of its own; the screenshots become PNG files and a contact
# sheet when ImageMagick is there.
#   run_windows_e2e.sh <build folder> <driver.exe> <results folder>
set -euo pipefail
if [ -z "${KARTOLAN_DOKO_DISPLAY:-}" ]; then
  export KARTOLAN_DOKO_DISPLAY=1
  exec xvfb-run -a -n 261 -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
build="$1"; driver="$2"; results="$3"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
data="$build/doko-e2e-data"
rm -rf "$data" "$results"
mkdir -p "$data" "$results"
cp "$build"/bin/KartolanDoko.exe "$build"/bin/Lunedeck.dll "$build"/bin/Sorrudeck.dll \
   "$build"/bin/Tolvadeck.dll "$build"/bin/Townpics0.dll "$build"/bin/Reropics0.dll "$build"/bin/Paarwerk.dll "$data"/
# The driver starts the program under the name the drivers share.
mv "$data"/KartolanDoko.exe "$data"/Kartolan.exe
export KARTOLAN_WINEPREFIX="$build/doko-e2e-wineprefix"
template="$root/build/wineprefix.template"
if [ ! -f "$KARTOLAN_WINEPREFIX/system.reg" ] && [ -f "$template/.complete" ]; then
  rm -rf "$KARTOLAN_WINEPREFIX"
  cp -a "$template" "$KARTOLAN_WINEPREFIX"
  rm -f "$KARTOLAN_WINEPREFIX/.complete"
fi
rc=0
"$root/scripts/wine.sh" "$driver" "Z:$data" "Z:$results" || rc=1
shopt -s nullglob
shots=("$results"/*.bmp)
if [ ${#shots[@]} -gt 0 ] && command -v convert >/dev/null; then
  for f in "${shots[@]}"; do convert "$f" "${f%.bmp}.png" && rm -f "$f"; done
  if command -v montage >/dev/null; then
    montage "$results"/*.png -label '%t' -geometry 400x300+4+4 -tile 4x -background '#dddddd' \
      "$results/contact-sheet-doko.jpg" 2>/dev/null || echo "windows-e2e: no contact sheet"
  fi
fi
grep -E "FAIL|^doko-e2e:|^== " "$results"/summary-doko.txt || true
exit $rc
