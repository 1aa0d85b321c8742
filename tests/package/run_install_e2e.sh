#!/usr/bin/env bash
# Runs the installer silently (/S) in a Wine prefix created here with wineboot
# alone (never a copy of the project's prefix), then the install driver on a
# virtual display of its own: the Start-menu entries, the programs started
# from them, the uninstaller.
#   run_install_e2e.sh <build folder> <driver.exe> <installer> <results folder>
set -euo pipefail
if [ -z "${KARTOLAN_DRIVER_DISPLAY:-}" ]; then
  export KARTOLAN_DRIVER_DISPLAY=1
  exec xvfb-run -a -n 281 -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
build="$1"; driver="$2"; setup="$3"; results="$4"
rm -rf "$results"
mkdir -p "$results"

export WINEPREFIX="$build/install-e2e-wineprefix"
export WINELOADER=/usr/lib/wine/wine64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
rm -rf "$WINEPREFIX"
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -w || true
[ -f "$WINEPREFIX/system.reg" ] || { echo "install-e2e: wineboot made no prefix"; exit 1; }

rc=0
# The installer ends when it has installed; silent, it asks nothing.
if ! /usr/lib/wine/wine64 "$setup" /S; then
  echo "install-e2e: the installer failed"
  rc=1
fi
[ $rc -eq 0 ] && { /usr/lib/wine/wine64 "$driver" "Z:$results" || rc=1; }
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
grep -E "FAIL|^install-e2e:|^== " "$results/summary-install.txt" 2>/dev/null || true
exit $rc
