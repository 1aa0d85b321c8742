#!/usr/bin/env bash
# Runs a Windows program under wine64 with the project's own Wine prefix
# (created on first use). KARTOLAN_WINEPREFIX overrides the prefix;
# KARTOLAN_DLLOVERRIDES adds to Wine's DLL overrides.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${KARTOLAN_WINEPREFIX:-$root/build/wineprefix}"
export WINELOADER=/usr/lib/wine/wine64
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${KARTOLAN_DLLOVERRIDES:+;$KARTOLAN_DLLOVERRIDES}"
export WINEARCH=win64
fonts_mapped() { [ -f "$WINEPREFIX/.kartolan-fonts" ]; }
# The project's own prefix also leaves a pristine copy beside itself.
wants_template() { [ -z "${KARTOLAN_WINEPREFIX:-}" ] && [ ! -f "$WINEPREFIX.template/.complete" ]; }
if [ ! -f "$WINEPREFIX/system.reg" ] || ! fonts_mapped || wants_template; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Only one creator at a time.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver -w || true
  fi
  # "Courier New" and "Arial" resolve to the Liberation faces.
  if ! fonts_mapped; then
    /usr/lib/wine/wine64 regedit /S "$(/usr/lib/wine/wine64 winepath -w "$root/scripts/wine-fonts.reg" 2>/dev/null)" \
      >/dev/null 2>&1 && touch "$WINEPREFIX/.kartolan-fonts" || true
  fi
  # A pristine copy for tests that need a prefix of their own: they copy this
  # one, which nothing runs in, instead of a prefix other tests are using.
  if wants_template && fonts_mapped; then
    /usr/lib/wine/wineserver -w || true
    rm -rf "$WINEPREFIX.template"
    cp -a "$WINEPREFIX" "$WINEPREFIX.template"
    touch "$WINEPREFIX.template/.complete"
  fi
  flock -u 9
fi
exec /usr/lib/wine/wine64 "$@"
