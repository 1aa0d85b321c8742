#!/usr/bin/env bash
# Sets everything up, builds every target and runs every test: natively, in the
# sanitizer build, and the Windows tests under wine64 (in a virtual X display).
# Exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${KARTOLAN_JOBS:-$(nproc)}"

./scripts/setup.sh
./scripts/build.sh native asan win64 win32

status=0
run() {
  echo "== $1"; shift
  if ! "$@"; then status=1; fi
}
run "native tests" ctest --test-dir build/native --output-on-failure -j "$jobs"
run "sanitizer tests" env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/native-asan --output-on-failure -j "$jobs"
# Create the Wine prefix once before the tests run in parallel.
./scripts/wine.sh cmd /c exit >/dev/null 2>&1 || true
run "windows tests (wine64)" xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build/win64 --output-on-failure -j "$jobs"

# The receiving side of the club server under libFuzzer, for a bounded time,
# where clang is installed (longer by hand: scripts/fuzz.sh <seconds>).
if command -v clang++ >/dev/null 2>&1; then
  run "fuzz (libFuzzer, 30 s)" ./scripts/fuzz.sh 30
fi

if [ "$status" -ne 0 ]; then
  echo "TESTS FAILED"
else
  echo "ALL TESTS PASSED"
fi
exit "$status"
