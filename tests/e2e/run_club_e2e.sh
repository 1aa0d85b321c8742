#!/usr/bin/env bash
# Runs the club server's driver in a Wine prefix, a data folder and a virtual
# display of its own; its peers talk to the program on the loopback address.
#   run_club_e2e.sh <build folder> <driver.exe> <results folder>
set -euo pipefail
if [ -z "${KARTOLAN_CLUB_DISPLAY:-}" ]; then
  export KARTOLAN_CLUB_DISPLAY=1
  exec xvfb-run -a -n 291 -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
build="$1"; driver="$2"; results="$3"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$build/club-e2e"
data="$work/data"
rm -rf "$data" "$results"
mkdir -p "$data" "$results"
cp "$build"/bin/Kartolan.exe "$build"/bin/Lunedeck.dll "$build"/bin/Sorrudeck.dll \
   "$build"/bin/Tolvadeck.dll "$build"/bin/Townpics0.dll "$build"/bin/Paarwerk.dll "$data"/
export KARTOLAN_WINEPREFIX="$work/wineprefix"
template="$root/build/wineprefix.template"
if [ ! -f "$KARTOLAN_WINEPREFIX/system.reg" ] && [ -f "$template/.complete" ]; then
  rm -rf "$KARTOLAN_WINEPREFIX"
  mkdir -p "$work"
  cp -a "$template" "$KARTOLAN_WINEPREFIX"
  rm -f "$KARTOLAN_WINEPREFIX/.complete"
fi
# A copy left running by an interrupted run would hold the single-instance lock.
if [ -f "$KARTOLAN_WINEPREFIX/system.reg" ]; then
  WINEPREFIX="$KARTOLAN_WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
  WINEPREFIX="$KARTOLAN_WINEPREFIX" /usr/lib/wine/wineserver -w 2>/dev/null || true
fi
rc=0
"$root/scripts/wine.sh" "$driver" "Z:$data" "Z:$results" || rc=1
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
fi
exit $rc
