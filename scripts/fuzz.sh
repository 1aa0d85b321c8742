#!/usr/bin/env bash
# Builds the fuzz targets of the club server with clang and libFuzzer in
# build/fuzz and runs each for the given seconds (default 30): net_fuzz (the
# receiving side: stream reassembly and message handlers) and
# net_server_fuzz (the server object and its game behind the network object:
# logins, seating, bids, cards, claims, give-ups, quits from several
# connections). Prints the executions and the coverage reached; exits
# non-zero when a fuzzer found a crash.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:-30}"
jobs="${KARTOLAN_JOBS:-$(nproc)}"
dir=build/fuzz
if [ ! -f "$dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARTOLAN_FUZZ=ON >/dev/null
fi
cmake --build "$dir" --target net_fuzz net_server_fuzz -j "$jobs" >/dev/null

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
# The server object's first input: three players log in, are seated and play.
server_corpus="$dir/server-corpus"
mkdir -p "$server_corpus"
KARTOLAN_FUZZ_WRITE_SESSION="$server_corpus/session" "$dir/bin/net_server_fuzz" -runs=1 /dev/null >/dev/null 2>&1 || true

run() {  # <target> <corpus>: runs the fuzzer, writes its line and its exit code
  local log="$dir/$1.log" rc=0
  "$dir/bin/$1" -max_total_time="$seconds" -dict=tests/fuzz/net.dict -artifact_prefix="$dir/crashes/$1-" \
    -print_final_stats=1 "$2" >"$log" 2>&1 || rc=$?
  local runs cov
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || echo "cov: ?")
  echo "$1: $runs executions in ${seconds} s, $cov" >"$dir/$1.line"
  if [ "$rc" -ne 0 ]; then tail -40 "$log" >>"$dir/$1.line"; fi
  return "$rc"
}
# Each fuzzer is a single process: with two or more jobs both run side by
# side, each for the full time.
status=0
if [ "$jobs" -ge 2 ]; then
  run net_fuzz "$corpus" & a=$!
  run net_server_fuzz "$server_corpus" & b=$!
  wait "$a" || status=$?
  wait "$b" || status=$?
else
  run net_fuzz "$corpus" || status=$?
  run net_server_fuzz "$server_corpus" || status=$?
fi
cat "$dir/net_fuzz.line" "$dir/net_server_fuzz.line"
crashes=$(find "$dir/crashes" -type f | wc -l)
echo "$crashes crash inputs kept in $dir/crashes"
exit "$status"
