#!/usr/bin/env bash
# Runs the driver of the picture dialogs and the deal editor in a Wine prefix,
# a data folder and a virtual display of its own; the screenshots are turned
# into PNG files beside the results, and a contact sheet of them, when
# ImageMagick is there.
#   run_podium_e2e.sh <build folder> <driver.exe> <results folder>
set -euo pipefail
# A screen of its own (the screenshots show only this program's windows).
if [ -z "${KARTOLAN_PODIUM_DISPLAY:-}" ]; then
  export KARTOLAN_PODIUM_DISPLAY=1
  exec xvfb-run -a -n 211 -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
build="$1"; driver="$2"; results="$3"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
data="$build/podium-e2e-data"
rm -rf "$data" "$results"
mkdir -p "$data" "$results"
cp "$build"/bin/Kartolan.exe "$build"/bin/Lunedeck.dll "$build"/bin/Sorrudeck.dll \
   "$build"/bin/Tolvadeck.dll "$build"/bin/Townpics0.dll "$build"/bin/Paarwerk.dll "$data"/
export KARTOLAN_WINEPREFIX="$build/podium-e2e-wineprefix"
template="$root/build/wineprefix.template"
if [ ! -f "$KARTOLAN_WINEPREFIX/system.reg" ] && [ -f "$template/.complete" ]; then
  rm -rf "$KARTOLAN_WINEPREFIX"
  cp -a "$template" "$KARTOLAN_WINEPREFIX"
  rm -f "$KARTOLAN_WINEPREFIX/.complete"
fi
rc=0
"$root/scripts/wine.sh" "$driver" "Z:$data" "Z:$results" || rc=1
# The editor once more on a screen too low for all four suits.
WINEPREFIX="$KARTOLAN_WINEPREFIX" /usr/lib/wine/wineserver -w 2>/dev/null || true
xvfb-run -a -s "-screen 0 1024x480x24" "$root/scripts/wine.sh" "$driver" "Z:$data" "Z:$results" low-screen || rc=1
# A passed run's prefix (about 450 MB) goes; a failed run's stays to be looked at.
if [ $rc -eq 0 ] && [ -z "${KARTOLAN_KEEP_PREFIX:-}" ]; then
  WINEPREFIX="$KARTOLAN_WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
  WINEPREFIX="$KARTOLAN_WINEPREFIX" /usr/lib/wine/wineserver -w 2>/dev/null || true
  rm -rf "$KARTOLAN_WINEPREFIX"
fi
if [ -x /usr/bin/convert ] || [ -x /usr/local/bin/convert ]; then
  for f in "$results"/*.bmp; do
    [ -f "$f" ] && convert "$f" "${f%.bmp}.png" 2>/dev/null || true
  done
  if command -v montage >/dev/null && ls "$results"/*.png >/dev/null 2>&1; then
    montage "$results"/*.png -label '%t' -geometry 400x300+4+4 -tile 4x -background '#dddddd' \
      "$results/contact-sheet-podium.jpg" 2>/dev/null || echo "podium-e2e: no contact sheet"
  fi
fi
exit $rc
