#!/usr/bin/env bash
# Runs an end-to-end driver in a Wine prefix, a data folder and a virtual
# display of its own; the screenshots become PNG files and a contact sheet
# when ImageMagick is there.
#   run_driver.sh <run> <name> <display> <build folder> <driver.exe> <results folder> <program.exe> [driver arguments...]
# <run> names the data folder and the prefix (runs that may go in parallel
# have different ones), <name> the driver's summary (summary-<name>.txt) and
# the contact sheet; <display> is the first display number tried. The program
# is copied into the data folder as Kartolan.exe, the name the drivers start.
set -euo pipefail
if [ -z "${KARTOLAN_DRIVER_DISPLAY:-}" ]; then
  export KARTOLAN_DRIVER_DISPLAY=1
  exec xvfb-run -a -n "$3" -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
run="$1"; name="$2"; build="$4"; driver="$5"; results="$6"; program="$7"
shift 7
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
data="$build/$run-e2e-data"
rm -rf "$data" "$results"
mkdir -p "$data" "$results"
cp "$build/bin/$program" "$data/Kartolan.exe"
for lib in Lunedeck Sorrudeck Tolvadeck Townpics0 Reropics0 Paarwerk; do
  if [ -f "$build/bin/$lib.dll" ]; then cp "$build/bin/$lib.dll" "$data"/; fi
done
# KARTOLAN_HEAR=1: the run hears the program (tests/e2e/sound_capture.sh).
if [ "${KARTOLAN_HEAR:-}" = 1 ]; then
  "$root/tests/e2e/sound_capture.sh" "$build" "$data" "$build/$run-e2e-capture"
  export ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:$build/$run-e2e-capture/asound.conf"
  export KARTOLAN_DLLOVERRIDES="winepulse.drv=d"
  export KARTOLAN_CAPTURE="$build/$run-e2e-capture"
fi
export KARTOLAN_WINEPREFIX="$build/$run-e2e-wineprefix"
template="$root/build/wineprefix.template"
if [ ! -f "$KARTOLAN_WINEPREFIX/system.reg" ] && [ -f "$template/.complete" ]; then
  rm -rf "$KARTOLAN_WINEPREFIX"
  cp -a "$template" "$KARTOLAN_WINEPREFIX"
  rm -f "$KARTOLAN_WINEPREFIX/.complete"
fi
rc=0
"$root/scripts/wine.sh" "$driver" "Z:$data" "Z:$results" "$@" || rc=1
# A driver that was ended from outside (its Wine server killed) may leave exit
# code 0 behind: only its own verdict line counts as a pass.
if [ $rc -eq 0 ] && ! cat "$results"/summary-*.txt 2>/dev/null | grep -q ": all checks passed"; then
  echo "$name-e2e: the driver ended without its verdict"
  rc=1
fi
# A passed run's prefix (about 450 MB) goes; a failed run's stays to be looked at.
if [ $rc -eq 0 ] && [ -z "${KARTOLAN_KEEP_PREFIX:-}" ]; then
  WINEPREFIX="$KARTOLAN_WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
  WINEPREFIX="$KARTOLAN_WINEPREFIX" /usr/lib/wine/wineserver -w 2>/dev/null || true
  rm -rf "$KARTOLAN_WINEPREFIX"
fi
shopt -s nullglob
shots=("$results"/*.bmp)
if [ ${#shots[@]} -gt 0 ] && command -v convert >/dev/null; then
  for f in "${shots[@]}"; do convert "$f" "${f%.bmp}.png" && rm -f "$f"; done
  if command -v montage >/dev/null; then
    montage "$results"/*.png -label '%t' -geometry 400x300+4+4 -tile 4x -background '#dddddd' \
      "$results/contact-sheet-$name.jpg" 2>/dev/null || echo "$name-e2e: no contact sheet"
  fi
fi
grep -E "FAIL|^$name-e2e:|^== " "$results/summary-$name.txt" || true
exit $rc
