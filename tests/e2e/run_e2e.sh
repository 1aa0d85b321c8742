#!/usr/bin/env bash
# Runs the end-to-end driver: its own Wine prefix, a data folder holding the
# program, the card sets and the town library, under Xvfb when no display is set.
#   run_e2e.sh <build folder> <driver.exe> <results folder>
set -euo pipefail
# Without a display the script runs itself again inside a virtual one.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
build="$1"; driver="$2"; results="$3"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
data="$build/e2e-data"
[ -f "$data/skat.prf" ] && chattr -i "$data/skat.prf" 2>/dev/null || true
rm -rf "$data" "$results"
mkdir -p "$data" "$results"
cp "$build"/bin/Kartolan.exe "$build"/bin/Lunedeck.dll "$build"/bin/Sorrudeck.dll \
   "$build"/bin/Tolvadeck.dll "$build"/bin/Townpics0.dll "$build"/bin/Paarwerk.dll "$data"/
export KARTOLAN_WINEPREFIX="$build/e2e-wineprefix"
# A copy of the pristine prefix that the first Wine start leaves beside the
# project's prefix saves creating one (about 20 seconds); the project's prefix
# itself is in use by other tests and is never copied.
template="$root/build/wineprefix.template"
if [ ! -f "$KARTOLAN_WINEPREFIX/system.reg" ] && [ -f "$template/.complete" ]; then
  rm -rf "$KARTOLAN_WINEPREFIX"
  cp -a "$template" "$KARTOLAN_WINEPREFIX"
  rm -f "$KARTOLAN_WINEPREFIX/.complete"
fi
# The driver runs twice: the starts and the quit, then a start with a
# preference file that cannot be opened for writing (immutable: the tests run
# as the superuser, who may write any file whatever its permissions).
run() {
  local rc=0
  "$root/scripts/wine.sh" "$driver" "Z:$data" "Z:$results" || rc=1
  if [ -f "$data/skat.prf.full" ]; then
    cp "$data/skat.prf.full" "$data/skat.prf"
    if chattr +i "$data/skat.prf" 2>/dev/null; then
      "$root/scripts/wine.sh" "$driver" "Z:$data" "Z:$results" read-only || rc=1
      chattr -i "$data/skat.prf"
    else
      echo "e2e: the file system cannot make a file immutable; read-only start not checked"
    fi
  fi
  return $rc
}
run
