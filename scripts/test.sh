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
# The Windows tests run once. A test that fails is run once more on its own, so
# that a failure that comes from load can be told from a fault, and every such
# retry is named at the end: a retried pass is reported, never silent, and a
# test that fails twice fails the run.
retried=()
windows_tests() {
  local list=build/win64/Testing/Temporary/LastTestsFailed.log
  rm -f "$list"
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build/win64 --output-on-failure -j "$jobs" && return 0
  [ -f "$list" ] || return 1
  mapfile -t retried < <(cut -d: -f2- "$list")
  echo "== retrying on their own: ${retried[*]}"
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build/win64 --output-on-failure --rerun-failed
}
run "windows tests (wine64)" windows_tests

# The failed test cases with their messages, short enough to read at the end.
summarize() {
  local xml
  for xml in build/native/test-results/*.xml build/native-asan/test-results/*.xml \
             build/win64/test-results/*.xml; do
    [ -f "$xml" ] || continue
    grep -q "<failure" "$xml" || continue
    echo "-- $xml"
    awk '/<testcase /{match($0, /name="[^"]*"/); n=substr($0, RSTART+6, RLENGTH-7)}
         /<failure /{match($0, /message="[^"]*/); print "   " n ": " substr($0, RSTART+9, (RLENGTH-9 < 300 ? RLENGTH-9 : 300))}' "$xml"
  done
}

# The receiving side of the club server under libFuzzer, for a bounded time,
# where clang is installed (longer by hand: scripts/fuzz.sh <seconds>).
if command -v clang++ >/dev/null 2>&1; then
  run "fuzz (libFuzzer, 30 s)" ./scripts/fuzz.sh 30
fi

if [ ${#retried[@]} -gt 0 ]; then
  echo "== Windows tests that failed at the first run and were retried: ${retried[*]}"
fi
if [ "$status" -ne 0 ]; then
  summarize
  echo "TESTS FAILED"
else
  echo "ALL TESTS PASSED"
fi
exit "$status"
