#!/usr/bin/env bash
# Sets everything up, builds the program and starts it under wine64 with a data
# folder that holds the program, the card sets, the town libraries and the league
# pairing tables (registry value "pfad" in the project's Wine prefix). On the
# user's display when DISPLAY is set; otherwise under Xvfb, saving a screenshot
# of the table after start-up.
#   ./scripts/run.sh          the Skat program
#   ./scripts/run.sh doko     the Doppelkopf program
#   ./scripts/run.sh schaf    the Schafkopf program
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
case "${1:-skat}" in
  skat)  exe=Kartolan.exe;      key='Skat';    game=skat ;;
  doko)  exe=KartolanDoko.exe;  key='Vierer3'; game=doko ;;
  schaf) exe=KartolanSchaf.exe; key='Schaf';   game=schaf ;;
  *) echo "usage: $0 [skat|doko|schaf]" >&2; exit 2 ;;
esac
./scripts/setup.sh
./scripts/build.sh native win64
bin=build/win64/bin
libs=(Lunedeck.dll Sorrudeck.dll Tolvadeck.dll Townpics0.dll Reropics0.dll Paarwerk.dll)
for f in "$exe" "${libs[@]}"; do
  if [ ! -f "$bin/$f" ]; then
    echo "run.sh: $bin/$f is not built." >&2
    exit 1
  fi
done
data="$root/build/run-data/$game"
# A Wine prefix of its own, so that ending the program ends nothing else.
export KARTOLAN_WINEPREFIX="$root/build/run-wineprefix"
mkdir -p "$data"
# The program lives in its data folder, so the folder in the registry is the
# program's own and the start asks nothing about it.
for f in "$exe" "${libs[@]}"; do cp "$bin/$f" "$data"/; done
windata="$(./scripts/wine.sh winepath -w "$data" 2>/dev/null | tr -d '\r')"
./scripts/wine.sh reg add "HKLM\\SOFTWARE\\Varoraz\\$key" /v pfad /t REG_SZ /d "$windata" /f >/dev/null 2>&1

if [ -n "${DISPLAY:-}" ]; then
  exec ./scripts/wine.sh "$data/$exe"
fi

shot="$root/build/run-screenshot-$game.png"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0/scripts/wine.sh" "$1/$3" &
  program=$!
  sleep 8
  if command -v import >/dev/null; then
    import -window root "$2"
  else
    xwd -root -silent | convert xwd:- "$2"
  fi
  kill "$program" 2>/dev/null || true
  WINEPREFIX="$KARTOLAN_WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
' "$root" "$data" "$shot" "$exe"
echo "run.sh: no display; the program ran under Xvfb. Screenshot of the table: $shot"
