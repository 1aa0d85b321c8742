#!/usr/bin/env bash
# Five interleaved pairs on one pinned core, user CPU time: the computer
# players of two builds side by side, with XSkat (Debian's xskat package) as
# the yardstick. See bench/README.md.
#
#   bench/pairs.sh BEFORE_BIN AFTER_BIN [CORE] [PAIRS]
#
# BEFORE_BIN and AFTER_BIN are folders holding skatsim, dokosim and schafsim
# (for instance a copy of build/native/bin of the older commit, and
# build/native/bin). With --install-xskat as the first argument the script
# installs xskat with apt-get first.
set -euo pipefail
if [ "${1:-}" = --install-xskat ]; then
  shift
  command -v xskat >/dev/null || [ -x /usr/games/xskat ] || apt-get install -y xskat xvfb >/dev/null
fi
before=${1:?before bin folder}
after=${2:?after bin folder}
core=${3:-2}
pairs=${4:-5}

xskat=""
for x in /usr/games/xskat "$(command -v xskat || true)"; do
  [ -n "$x" ] && [ -x "$x" ] && xskat=$x && break
done
xpid=""
if [ -n "$xskat" ]; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
  xpid=$!
  trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true' EXIT
  trap 'exit 130' INT TERM
  sleep 1
fi

# user CPU seconds of one run pinned to the core
ucpu() { /usr/bin/time -f %U taskset -c "$core" "$@" 2>&1 >/dev/null | tail -1; }

# name | games | command line after the program
benches=(
  "skatsim|100000|--games 100000"
  "skatsim-oop|10000|--games 10000 --styles 25,25,25"
  "dokosim|5000|--games 5000"
  "schafsim|3000|--games 3000"
)
xgames=100000
declare -A rate
printf '%-12s %4s %14s %14s %14s\n' bench pair "before g/cpu-s" "after g/cpu-s" "xskat g/cpu-s"
for b in "${benches[@]}"; do
  IFS='|' read -r name games args <<<"$b"
  prog=${name%-oop}
  for p in $(seq 1 "$pairs"); do
    # shellcheck disable=SC2086
    tb=$(ucpu "$before/$prog" $args)
    # shellcheck disable=SC2086
    ta=$(ucpu "$after/$prog" $args)
    tx=""
    if [ -n "$xskat" ]; then
      tx=$(DISPLAY=$display ucpu "$xskat" -auto "$xgames" -fastdeal -tdelay 0)
    fi
    rb=$(awk -v g="$games" -v t="$tb" 'BEGIN{printf "%.0f", (t > 0 ? g / t : 0)}')
    ra=$(awk -v g="$games" -v t="$ta" 'BEGIN{printf "%.0f", (t > 0 ? g / t : 0)}')
    rx=$([ -n "$tx" ] && awk -v g="$xgames" -v t="$tx" 'BEGIN{printf "%.0f", (t > 0 ? g / t : 0)}' || echo -)
    printf '%-12s %4d %14s %14s %14s\n' "$name" "$p" "$rb" "$ra" "$rx"
    rate[$name,before]+="$rb "
    rate[$name,after]+="$ra "
    rate[$name,xskat]+="$rx "
  done
done

median() { tr ' ' '\n' | grep -v '^$' | grep -v '^-$' | sort -n | awk '{v[NR]=$1} END{if (NR) print v[int((NR+1)/2)]; else print 0}'; }
echo
printf '%-12s %14s %14s %14s %16s %16s\n' bench "before median" "after median" "xskat median" "before/xskat" "after/xskat"
for b in "${benches[@]}"; do
  IFS='|' read -r name games args <<<"$b"
  mb=$(echo "${rate[$name,before]}" | median)
  ma=$(echo "${rate[$name,after]}" | median)
  mx=$(echo "${rate[$name,xskat]}" | median)
  # Skat games as a rate ratio; a four-player game as the XSkat games it costs.
  if [ "$name" = dokosim ] || [ "$name" = schafsim ]; then
    fb=$(awk -v x="$mx" -v r="$mb" 'BEGIN{if (r > 0 && x > 0) printf "%.2f XSkat games", x / r; else printf "-"}')
    fa=$(awk -v x="$mx" -v r="$ma" 'BEGIN{if (r > 0 && x > 0) printf "%.2f XSkat games", x / r; else printf "-"}')
  else
    fb=$(awk -v x="$mx" -v r="$mb" 'BEGIN{if (x > 0) printf "%.2f x", r / x; else printf "-"}')
    fa=$(awk -v x="$mx" -v r="$ma" 'BEGIN{if (x > 0) printf "%.2f x", r / x; else printf "-"}')
  fi
  printf '%-12s %14s %14s %14s %16s %16s\n' "$name" "$mb" "$ma" "$mx" "$fb" "$fa"
done
