#!/usr/bin/env bash
# Sets everything up, builds every target and runs every test: in the
# sanitizer build, natively where a test checks what only the build without
# sanitizers makes, and the Windows tests under wine64 (in a virtual X
# display). Exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${KARTOLAN_JOBS:-$(nproc)}"

./scripts/setup.sh
# Every native test runs once, in the sanitizer build (AddressSanitizer and
# UBSan over all native code). The build without sanitizers makes the host
# tools and the tests labelled "unsanitized" (they check files that only it
# writes, such as the sound library's wave files); the 32-bit Windows build
# makes the programs and the package (its tests would never run).
./scripts/build.sh tools
cmake --build build/native -j "$jobs" --target kartolan_unsanitized_tests
./scripts/build.sh asan win64 win32

status=0
run() {
  echo "== $1 ($(date +%T))"; shift
  if ! "$@"; then status=1; fi
}
run "native tests (unsanitized)" ctest --test-dir build/native --output-on-failure -j "$jobs" -L unsanitized
run "sanitizer tests" env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/native-asan --output-on-failure -j "$jobs"
# Create the Wine prefix once before the tests run in parallel.
./scripts/wine.sh cmd /c exit >/dev/null 2>&1 || true
# The Windows tests run once, twice as many side by side as there are jobs
# and at least six: they spend most of their time waiting for the program (its
# pauses between cards, Wine, the screen), not for a processor (four of them
# kept two processors less than half busy). KARTOLAN_WINE_JOBS overrides.
wine_jobs="${KARTOLAN_WINE_JOBS:-$((jobs * 2 > 6 ? jobs * 2 : 6))}"
# A failed test runs once more on its own; every retry is named at the end (a
# retried pass is reported, never silent), and a second failure fails the run.
# The tests named here are those whose failures at the first try were traced
# to Wine itself, one a line with the reason in a comment above it; a retry of
# any other test is named apart, as one to look into.
wine_retries=(
  # The sound part's program crashed now and then on a thread with none of
  # its code on the stack: the system's wave driver, unloaded when the program
  # closed its last sound, under the driver's own playback thread. The program
  # now keeps that driver loaded (platform/win32/Sound.cpp); the retry stays
  # until more runs than the few since show the crash gone.
  kartolan_e2e_sound
)
retried=()
unexplained=()
windows_tests() {
  local list=build/win64/Testing/Temporary/LastTestsFailed.log failed=() t r known
  rm -f "$list"
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build/win64 --output-on-failure -j "$wine_jobs" && return 0
  [ -f "$list" ] || return 1
  mapfile -t failed < <(cut -d: -f2- "$list")
  # Every failed test is run once more on its own and named at the end; the
  # ones on the list above fail that way from Wine itself, any other retry is
  # a game's variety or a fault that the end of the run names to be looked at.
  for t in "${failed[@]}"; do
    known=0
    for r in "${wine_retries[@]}"; do [ "$r" = "$t" ] && known=1; done
    [ "$known" = 1 ] || unexplained+=("$t")
  done
  retried=("${failed[@]}")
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
  if [ ${#unexplained[@]} -gt 0 ]; then
    echo "== of these, not on the list of Wine's own failures (look into them): ${unexplained[*]}"
  fi
fi
if [ "$status" -ne 0 ]; then
  summarize
  echo "TESTS FAILED ($(date +%T))"
else
  echo "ALL TESTS PASSED ($(date +%T))"
fi
exit "$status"
