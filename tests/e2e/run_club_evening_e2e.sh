#!/usr/bin/env bash
# A club evening under wine64: the club server (Kartolan.exe /clubserver) and
# three players, each Kartolan.exe in a Wine prefix, a data folder and a
# virtual display of its own, driven by one driver each (the same program,
# told its player). The account database is the club's clubdb (the native
# build's) on a database in the test's folder. The drivers meet through files
# in a shared folder of the results; this script starts the server and clubdb
# once the three players' preferences are written.
#   run_club_evening_e2e.sh <build folder> <driver.exe> <results folder> <clubdb>
set -euo pipefail
build="$1"; driver="$2"; results="$3"; clubdb="$4"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$build/club-evening-e2e"
shared="$results/shared"
rm -rf "$results" "$work/server-data" "$work"/data-? "$work/clubdb"
mkdir -p "$results" "$shared" "$work/server-data" "$work/clubdb"
libs=(Kartolan.exe Lunedeck.dll Sorrudeck.dll Tolvadeck.dll Townpics0.dll Paarwerk.dll)
for d in server-data data-0 data-1 data-2; do
  mkdir -p "$work/$d"
  for f in "${libs[@]}"; do cp "$build/bin/$f" "$work/$d/"; done
done
template="$root/build/wineprefix.template"
prefix() {  # a prefix of its own, copied from the pristine one when there is one
  local p="$1"
  if [ ! -f "$p/system.reg" ] && [ -f "$template/.complete" ]; then
    rm -rf "$p"
    mkdir -p "$(dirname "$p")"
    cp -a "$template" "$p"
    rm -f "$p/.complete"
  fi
  # A copy left running by an interrupted run would hold the single-instance lock.
  if [ -f "$p/system.reg" ]; then
    WINEPREFIX="$p" /usr/lib/wine/wineserver -k 2>/dev/null || true
    WINEPREFIX="$p" /usr/lib/wine/wineserver -w 2>/dev/null || true
  fi
}
prefixes=("$work/server-prefix" "$work/prefix-0" "$work/prefix-1" "$work/prefix-2")
for p in "${prefixes[@]}"; do prefix "$p"; done
pids=()
clubdb_pid=""
stop_all() {
  if [ -n "$clubdb_pid" ]; then kill "$clubdb_pid" 2>/dev/null || true; fi
  for p in "${prefixes[@]}"; do WINEPREFIX="$p" /usr/lib/wine/wineserver -k 2>/dev/null || true; done
}
trap stop_all EXIT
port=$((20000 + ($$ % 20000)))
if [ ! -x "$clubdb" ]; then echo "run_club_evening_e2e: no clubdb at $clubdb" >&2; exit 1; fi
db="$work/clubdb/club.db"
printf 'rose7\n' | "$clubdb" --db "$db" add Anna
printf 'eiche9\n' | "$clubdb" --db "$db" add Bernd
printf 'linde4\n' | "$clubdb" --db "$db" add Jürgen
# Each player's driver on a display of its own (the three windows do not
# cover each other); the start numbers keep the searches of the displays apart.
for k in 0 1 2; do
  xvfb-run -a -n $((420 + 40 * k)) -s "-screen 0 1280x1024x24" \
    env KARTOLAN_WINEPREFIX="$work/prefix-$k" "$root/scripts/wine.sh" "$driver" "Z:$work/data-$k" "Z:$results" \
    "$port" "Z:$results/server.log" "$k" "Z:$shared" >"$results/driver-$k.out" 2>&1 &
  pids+=($!)
  sleep 1
done
alive() { for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && return 0; done; return 1; }
for _ in $(seq 1 1500); do
  [ -f "$shared/prefs-0" ] && [ -f "$shared/prefs-1" ] && [ -f "$shared/prefs-2" ] && break
  alive || break
  sleep 0.2
done
# The club server: Anna's preferences (no start hints), its own data folder.
cp "$work/data-0/skat.prf" "$work/server-data/skat.prf" 2>/dev/null || true
win_data="Z:${work//\//\\}\\server-data"
KARTOLAN_WINEPREFIX="$work/server-prefix" "$root/scripts/wine.sh" reg add 'HKLM\SOFTWARE\Varoraz\Skat' /v pfad \
  /t REG_SZ /d "$win_data" /f >/dev/null 2>&1 || true
start_server() {
  KARTOLAN_CLUB_PASSWORD=Vereinsabend7 xvfb-run -a -n 560 -s "-screen 0 1280x1024x24" \
    env KARTOLAN_WINEPREFIX="$work/server-prefix" "$root/scripts/wine.sh" "$work/server-data/Kartolan.exe" \
    /clubserver /clubbind:127.0.0.1 /clubport:$port >>"$results/server.log" 2>&1 &
  server_pid=$!
}
listening() { ss -ltn 2>/dev/null | grep -q "127.0.0.1:$port "; }
start_server
for _ in $(seq 1 300); do listening && break; sleep 0.2; done
if ! listening; then
  echo "run_club_evening_e2e: the club server did not listen; started again" >&2
  WINEPREFIX="$work/server-prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  kill $server_pid 2>/dev/null || true
  start_server
  for _ in $(seq 1 300); do listening && break; sleep 0.2; done
fi
KARTOLAN_CLUB_PASSWORD=Vereinsabend7 "$clubdb" --db "$db" serve --host 127.0.0.1 --port "$port" \
  >"$results/clubdb.log" 2>&1 &
clubdb_pid=$!
for _ in $(seq 1 300); do
  grep -q "logged in to the club server" "$results/clubdb.log" 2>/dev/null && break
  sleep 0.2
done
echo ready >"$shared/club-ready"
rc=0
for p in "${pids[@]}"; do wait "$p" || rc=1; done
stop_all
wait || true
if [ $rc -eq 0 ] && [ -z "${KARTOLAN_KEEP_PREFIX:-}" ]; then
  for p in "${prefixes[@]}"; do
    WINEPREFIX="$p" /usr/lib/wine/wineserver -k 2>/dev/null || true
    WINEPREFIX="$p" /usr/lib/wine/wineserver -w 2>/dev/null || true
    rm -rf "$p"
  done
fi
grep -E "accepted|refused" "$results/clubdb.log" || true
shopt -s nullglob
for f in "$results"/*.bmp; do
  command -v convert >/dev/null && convert "$f" "${f%.bmp}.png" && rm -f "$f"
done
for k in 0 1 2; do grep -E "FAIL|^club-evening-e2e:" "$results/summary-club-evening-$k.txt" || true; done
exit $rc
