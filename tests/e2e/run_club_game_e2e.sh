#!/usr/bin/env bash
# A game at the club server under wine64: the club server (Kartolan.exe
# /clubserver) runs in a Wine prefix and a data folder of its own, its log in
# the results folder; the driver runs in a second prefix with the player's
# Kartolan.exe and its data folder, and reaches the server on the loopback
# address. Both share one virtual display. The account database is the club's
# own clubdb (the native build's), on a database in the test's folder.
#   run_club_game_e2e.sh <build folder> <driver.exe> <results folder> [<clubdb>]
set -euo pipefail
if [ -z "${KARTOLAN_CLUB_GAME_DISPLAY:-}" ]; then
  export KARTOLAN_CLUB_GAME_DISPLAY=1
  exec xvfb-run -a -n 295 -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
build="$1"; driver="$2"; results="$3"; clubdb="${4:-}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$build/club-game-e2e"
server_data="$work/server-data"
client_data="$work/client-data"
rm -rf "$server_data" "$client_data" "$results"
mkdir -p "$server_data" "$client_data" "$results"
for d in "$server_data" "$client_data"; do
  cp "$build"/bin/Kartolan.exe "$build"/bin/Lunedeck.dll "$build"/bin/Sorrudeck.dll \
     "$build"/bin/Tolvadeck.dll "$build"/bin/Townpics0.dll "$build"/bin/Paarwerk.dll "$d"/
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
server_prefix="$work/server-prefix"
client_prefix="$work/client-prefix"
prefix "$server_prefix"
prefix "$client_prefix"
clubdb_pid=""
stop_server() {
  if [ -n "$clubdb_pid" ]; then kill "$clubdb_pid" 2>/dev/null || true; fi
  WINEPREFIX="$server_prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap stop_server EXIT
port=$((20000 + ($$ % 20000)))
# The club server's data folder, as the program finds it.
win_data="Z:${server_data//\//\\}"
KARTOLAN_WINEPREFIX="$server_prefix" "$root/scripts/wine.sh" reg add 'HKLM\SOFTWARE\Varoraz\Skat' /v pfad \
  /t REG_SZ /d "$win_data" /f >/dev/null 2>&1 || true
# The club's accounts: Anna and Bernd, and the guest's account from which
# the driver's third player opens an account of its own.
ready_arg=()
if [ -n "$clubdb" ]; then
  if [ ! -x "$clubdb" ]; then echo "run_club_game_e2e: no clubdb at $clubdb" >&2; exit 1; fi
  db="$work/clubdb/club.db"
  rm -rf "$work/clubdb"
  mkdir -p "$work/clubdb"
  printf 'rose7\n' | "$clubdb" --db "$db" add Anna
  printf 'eiche9\n' | "$clubdb" --db "$db" add Bernd
  printf 'gast\n' | "$clubdb" --db "$db" add Gast --guest
  ready_arg=("Z:$results/clubdb-ready")
fi
# The driver prepares the preferences (no start hints) for both programs;
# then the club server starts.
KARTOLAN_WINEPREFIX="$client_prefix" "$root/scripts/wine.sh" "$driver" "Z:$client_data" "Z:$results" "$port" \
  "Z:$results/server.log" "Z:$server_data" "${ready_arg[@]}" &
driver_pid=$!
for _ in $(seq 1 600); do
  [ -f "$results/prefs-ready" ] && break
  kill -0 $driver_pid 2>/dev/null || break
  sleep 0.2
done
start_server() {
  KARTOLAN_CLUB_PASSWORD=Vereinsabend7 KARTOLAN_WINEPREFIX="$server_prefix" \
    "$root/scripts/wine.sh" "$server_data/Kartolan.exe" /clubserver /clubbind:127.0.0.1 /clubport:$port \
    >>"$results/server.log" 2>&1 &
  server_pid=$!
}
listening() { ss -ltn 2>/dev/null | grep -q "127.0.0.1:$port "; }
start_server
# Wine's start of a fresh prefix copy is not always the same: a server that
# does not listen within a minute is started once more.
for _ in $(seq 1 300); do
  listening && break
  sleep 0.2
done
if ! listening; then
  echo "run_club_game_e2e: the club server did not listen; started again" >&2
  stop_server
  kill $server_pid 2>/dev/null || true
  start_server
fi
# clubdb logs in as soon as the server listens (and again should the server
# be started once more); the driver waits for its word.
if [ -n "$clubdb" ]; then
  KARTOLAN_CLUB_PASSWORD=Vereinsabend7 "$clubdb" --db "$db" serve --host 127.0.0.1 --port "$port" \
    >"$results/clubdb.log" 2>&1 &
  clubdb_pid=$!
  for _ in $(seq 1 300); do
    grep -q "logged in to the club server" "$results/clubdb.log" 2>/dev/null && break
    sleep 0.2
  done
  sleep 1
  echo ready >"$results/clubdb-ready"
fi
rc=0
wait $driver_pid || rc=1
stop_server
wait || true
# A passed run's prefixes (about 450 MB each) go; a failed run's stay to be looked at.
if [ $rc -eq 0 ] && [ -z "${KARTOLAN_KEEP_PREFIX:-}" ]; then
  for p in "$server_prefix" "$client_prefix"; do
    WINEPREFIX="$p" /usr/lib/wine/wineserver -k 2>/dev/null || true
    WINEPREFIX="$p" /usr/lib/wine/wineserver -w 2>/dev/null || true
    rm -rf "$p"
  done
fi
# What clubdb wrote: the logins it answered and the account it opened.
[ -f "$results/clubdb.log" ] && grep -E "accepted|refused|opened" "$results/clubdb.log" || true
shopt -s nullglob
for f in "$results"/*.bmp; do
  command -v convert >/dev/null && convert "$f" "${f%.bmp}.png" && rm -f "$f"
done
grep -E "FAIL|^club-game-e2e:|^server:" "$results/summary-club-game.txt" || true
exit $rc
