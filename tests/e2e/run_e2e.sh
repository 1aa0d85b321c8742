#!/usr/bin/env bash
# Runs one part of the end-to-end driver in a Wine prefix, a data folder and a
# virtual display of its own (parts run in parallel must share none of them):
# the data folder holds the program, the card sets and the town library.
#   run_e2e.sh <build folder> <driver.exe> <results folder> <part>
# Parts: start (first start, quit, read-only and short preference files, games
# with the keyboard in the large size class), mouse, sizes, sets-a and sets-b
# (the size classes with each card set), sound (a deal with sound on and one
# with sound off, heard through an ALSA configuration of the part's own that
# writes every sample Wine plays into the files of a capture folder).
set -euo pipefail
build="$1"; driver="$2"; results="$3"; part="$4"
# Each part draws on a screen of its own: the driver compares its pixels.
if [ -z "${KARTOLAN_E2E_DISPLAY:-}" ]; then
  case "$part" in start) n=91 ;; mouse) n=131 ;; sets-a) n=221 ;; sets-b) n=231 ;; sound) n=241 ;; *) n=171 ;; esac
  export KARTOLAN_E2E_DISPLAY=1
  exec xvfb-run -a -n "$n" -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$build/e2e-$part"
data="$work/data"
[ -f "$data/skat.prf" ] && chattr -i "$data/skat.prf" 2>/dev/null || true
rm -rf "$data" "$results"
mkdir -p "$data" "$results"
cp "$build"/bin/Kartolan.exe "$build"/bin/Lunedeck.dll "$build"/bin/Sorrudeck.dll \
   "$build"/bin/Tolvadeck.dll "$build"/bin/Townpics0.dll "$build"/bin/Paarwerk.dll "$data"/
if [ "$part" = sound ]; then
  "$root/tests/e2e/sound_capture.sh" "$build" "$data" "$work/capture"
  export ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:$work/capture/asound.conf"
  export KARTOLAN_DLLOVERRIDES="winepulse.drv=d"
  export KARTOLAN_CAPTURE="$work/capture"
fi
# The part's own prefix: a copy of the project's pristine one (far quicker
# than creating a prefix), removed again when the part passes.
export KARTOLAN_WINEPREFIX="$work/wineprefix"
template="$root/build/wineprefix.template"
if [ ! -f "$KARTOLAN_WINEPREFIX/system.reg" ] && [ -f "$template/.complete" ]; then
  rm -rf "$KARTOLAN_WINEPREFIX"
  cp -a "$template" "$KARTOLAN_WINEPREFIX"
  rm -f "$KARTOLAN_WINEPREFIX/.complete"
fi
# A copy of the program that an interrupted earlier run left running in the
# prefix would hold the single-instance lock: whatever still runs in it is
# ended before the driver starts.
end_leftovers() {
  [ -f "$KARTOLAN_WINEPREFIX/system.reg" ] || return 0
  WINEPREFIX="$KARTOLAN_WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
  WINEPREFIX="$KARTOLAN_WINEPREFIX" /usr/lib/wine/wineserver -w 2>/dev/null || true
}
end_leftovers
rc=0
"$root/scripts/wine.sh" "$driver" "Z:$data" "Z:$results" "$part" || rc=1
# The start part also starts with a preference file that cannot be opened for
# writing (immutable: the tests run as the superuser, who may write any file
# whatever its permissions).
if [ "$part" = start ] && [ -f "$data/skat.prf.full" ]; then
  cp "$data/skat.prf.full" "$data/skat.prf"
  if chattr +i "$data/skat.prf" 2>/dev/null; then
    end_leftovers
    "$root/scripts/wine.sh" "$driver" "Z:$data" "Z:$results" read-only || rc=1
    chattr -i "$data/skat.prf"
  else
    echo "e2e: the file system cannot make a file immutable; read-only start not checked"
  fi
fi
# A passed part's prefix (about 450 MB) goes; a failed part's stays to be looked at.
if [ $rc -eq 0 ] && [ -z "${KARTOLAN_KEEP_PREFIX:-}" ]; then
  end_leftovers
  rm -rf "$KARTOLAN_WINEPREFIX"
fi
# The screenshots as PNG files and a contact sheet of them.
shopt -s nullglob
shots=("$results"/*.bmp)
if [ ${#shots[@]} -gt 0 ] && command -v convert >/dev/null; then
  for f in "${shots[@]}"; do convert "$f" "${f%.bmp}.png" && rm -f "$f"; done
  if command -v montage >/dev/null; then
    montage "$results"/*.png -label '%t' -geometry 400x300+4+4 -tile 4x -background '#dddddd' \
      "$results/contact-sheet-$part.jpg" 2>/dev/null || echo "e2e: no contact sheet"
  fi
fi
cat "$results"/summary-*.txt | grep -E "FAIL|^e2e:|^== |: [0-9]+ games" || true
exit $rc
