#!/usr/bin/env bash
# Builds the fuzz target of the club server's receiving side with clang and
# libFuzzer in build/fuzz and runs it for the given seconds (default 30).
# Prints the executions run; exits non-zero when the fuzzer found a crash.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:-30}"
jobs="${KARTOLAN_JOBS:-$(nproc)}"
dir=build/fuzz
if [ ! -f "$dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARTOLAN_FUZZ=ON >/dev/null
fi
cmake --build "$dir" --target net_fuzz -j "$jobs" >/dev/null

# The first inputs: chunks of [connection 0 user, 1 database, 2 guest, 3 the server's
# messages to our client endpoint][length][bytes].
corpus="$dir/corpus"
mkdir -p "$corpus"
printf '\x01\x0d\x00\x00\x07\xd0clubpass\x00\x02\x17\x00\x00\x00\x040 Anna_Maria rose7\x00\x01\x12\x00\x00\x07\xd27d5 d 2a YP17\x00\x02\x08\x00\x00\x00\x070 c\x00' \
  > "$corpus/login"
printf '\x00\x0a\x00\x00\x00\x030 1 12\x00\x00\x0e\x00\x00\x00\x0a0 6 Gut_Blatt\x00\x00\x0c\x00\x00\x00\x0cNeu geh1\x00' \
  > "$corpus/play"
printf '\x03\x09\x00\x00\x01\xfc2 11\x00\x03\x09\x00\x00\x01\xfa1 12\x00\x03\x05\x00\x00\x01\xfe\x00' \
  > "$corpus/table"
mkdir -p "$dir/crashes"
log="$dir/fuzz.log"
status=0
"$dir/bin/net_fuzz" -max_total_time="$seconds" -dict=tests/fuzz/net.dict -artifact_prefix="$dir/crashes/" \
  -print_final_stats=1 "$corpus" >"$log" 2>&1 || status=$?
runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
crashes=$(find "$dir/crashes" -type f | wc -l)
echo "net_fuzz: $runs executions in ${seconds} s, $crashes crash inputs kept in $dir/crashes"
if [ "$status" -ne 0 ]; then
  tail -40 "$log"
fi
exit "$status"
