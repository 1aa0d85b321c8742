#!/usr/bin/env bash
# clubdb's commands as an operator uses them: accounts are added with the
# password on the input, listed, locked, unlocked and removed; the database
# file never holds a password; "serve" refuses a password file others can
# read and a missing password.
#   clubdb_cli_test.sh <clubdb> <work folder>
set -uo pipefail
clubdb="$1"; work="$2"
rm -rf "$work"; mkdir -p "$work"
db="$work/club.db"
fail=0
check() {  # description, command...
  local what="$1"; shift
  if ! "$@"; then echo "FAIL: $what"; fail=1; fi
}
run() { "$clubdb" --db "$db" "$@" 2>>"$work/err.txt"; }

check "Anna is added" bash -c "printf 'Geheim_Wort9\n' | '$clubdb' --db '$db' add Anna 2>/dev/null"
check "the guest is added" bash -c "printf 'gast\n' | '$clubdb' --db '$db' add Gast --guest 2>/dev/null"
check "a taken nickname is refused" bash -c "! printf 'x1\n' | '$clubdb' --db '$db' add anna 2>/dev/null"
check "a nickname with a blank is refused" bash -c "! printf 'x1\n' | '$clubdb' --db '$db' add 'A B' 2>/dev/null"
check "\"Jäger\" is added" bash -c "printf 'wald5\n' | '$clubdb' --db '$db' add 'Jäger' 2>/dev/null"
list="$(run list)"
check "the list shows the accounts" grep -q "Anna .*open" <<<"$list"
check "the list shows the guest" grep -q "Gast .*open, guest" <<<"$list"
check "the list shows Jäger" grep -q "Jäger" <<<"$list"
check "only its owner may read the database file" bash -c "[ \"\$(stat -c %a '$db')\" = 600 ]"
check "no password in the database file" bash -c "! grep -a -q -e 'Geheim' -e 'wald5' '$db'"
check "lock" run lock Anna
check "the list shows the lock" bash -c "'$clubdb' --db '$db' list | grep -q 'Anna .*locked'"
check "unlock" run unlock Anna
check "remove" run remove Jäger
check "a removed account is gone" bash -c "! '$clubdb' --db '$db' list | grep -q 'Jäger'"
check "removing it twice fails" bash -c "! '$clubdb' --db '$db' remove Jäger 2>/dev/null"
check "a command without its nickname is refused" bash -c "! '$clubdb' --db '$db' lock 2>/dev/null"

# The database password: never without one, never from a file others read.
check "serve without a password is refused" \
  bash -c "! env -u KARTOLAN_CLUB_PASSWORD '$clubdb' --db '$db' serve --port 1 2>/dev/null"
printf 'Club2026pw\n' >"$work/pw"
chmod 644 "$work/pw"
check "a password file others can read is refused" \
  bash -c "! env -u KARTOLAN_CLUB_PASSWORD '$clubdb' --db '$db' serve --port 1 --password-file '$work/pw' 2>/dev/null"
check "nothing it said holds a password" bash -c "! grep -q -e 'Geheim' -e 'gast' -e 'Club2026' '$work/err.txt'"
[ $fail -eq 0 ] && echo "clubdb commands: all checks passed"
exit $fail
