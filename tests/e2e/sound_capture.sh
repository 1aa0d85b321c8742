#!/usr/bin/env bash
# Prepares a part that hears the program: copies the sound library and its
# wave files into the data folder and writes an ALSA configuration that makes
# the default device a file device over a null device, so that every sample
# Wine plays lands in <capture folder>/cap.raw (the next sound opened in
# cap.raw.0001, cap.raw.0002, ...: the file device never overwrites).
#   sound_capture.sh <build folder> <data folder> <capture folder>
# Use it with ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf:<capture folder>/asound.conf
# and KARTOLAN_DLLOVERRIDES=winepulse.drv=d: Wine's PulseAudio driver, tried
# first and unloaded when there is no sound server, has left a thread behind
# that ran into its unloaded code and ended the program (a crash with no
# program code on the stack); without it Wine opens the ALSA driver at once.
set -euo pipefail
build="$1"; data="$2"; capture="$3"
if [ ! -f "$build/bin/Sounds.dll" ] || [ ! -d "$build/bin/Sounds" ]; then
  echo "sound_capture: no sound library in $build/bin" >&2
  exit 1
fi
if [ ! -f /usr/lib/x86_64-linux-gnu/wine/x86_64-windows/winealsa.drv ]; then
  echo "sound_capture: Wine has no ALSA driver (winealsa.drv)" >&2
  exit 1
fi
cp "$build/bin/Sounds.dll" "$data/"
rm -rf "$data/Sounds" "$capture"
cp -r "$build/bin/Sounds" "$data/Sounds"
mkdir -p "$capture"
cat > "$capture/asound.conf" <<CONF
pcm.!default { type file slave.pcm "nul" file "$capture/cap.raw" format "raw" truncate false }
pcm.nul { type null }
ctl.!default { type hw card 0 }
CONF
