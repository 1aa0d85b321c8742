#!/usr/bin/env bash
# Sets everything up, builds the program and starts it under wine64.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
./scripts/setup.sh
./scripts/build.sh native win64
exe=build/win64/bin/Kartolan.exe
if [ ! -f "$exe" ]; then
  echo "run.sh: the program is not built yet ($exe does not exist)." >&2
  exit 1
fi
exec ./scripts/wine.sh "$exe"
