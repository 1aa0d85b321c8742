#!/usr/bin/env bash
# Unzips the Windows package into an empty folder and runs the package driver
# in a Wine prefix created here with wineboot alone (never a copy of the
# project's prefix), on a virtual display of its own.
#   run_package_e2e.sh <build folder> <driver.exe> <package zip> <results folder>
set -euo pipefail
if [ -z "${KARTOLAN_DRIVER_DISPLAY:-}" ]; then
  export KARTOLAN_DRIVER_DISPLAY=1
  exec xvfb-run -a -n 271 -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
build="$1"; driver="$2"; zip="$3"; results="$4"
unpacked="$build/package-e2e-folder"
rm -rf "$unpacked" "$results"
mkdir -p "$unpacked" "$results"
(cd "$unpacked" && cmake -E tar xf "$zip")
folder="$(find "$unpacked" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
[ -n "$folder" ] || { echo "package-e2e: the package holds no folder"; exit 1; }

export WINEPREFIX="$build/package-e2e-wineprefix"
export WINELOADER=/usr/lib/wine/wine64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
rm -rf "$WINEPREFIX"
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -w || true
[ -f "$WINEPREFIX/system.reg" ] || { echo "package-e2e: wineboot made no prefix"; exit 1; }

rc=0
/usr/lib/wine/wine64 "$driver" "Z:$folder" "Z:$results" || rc=1
/usr/lib/wine/wineserver -k || true
# A passed run's prefix goes; a failed run's stays to be looked at.
if [ $rc -eq 0 ] && [ -z "${KARTOLAN_KEEP_PREFIX:-}" ]; then
  /usr/lib/wine/wineserver -w 2>/dev/null || true
  rm -rf "$WINEPREFIX"
fi
shopt -s nullglob
if command -v convert >/dev/null; then
  for f in "$results"/*.bmp; do convert "$f" "${f%.bmp}.png" && rm -f "$f"; done
fi
grep -E "FAIL|^package-e2e:|^== " "$results/summary-package.txt" || true
exit $rc
