#!/usr/bin/env bash
# Configures and builds the project. With no arguments builds every target:
#   native       build/native       native tools, portable code and tests
#   tools        build/native       only the host tools the Windows builds use
#   asan         build/native-asan  the same with AddressSanitizer and UBSan
#   win64        build/win64        the Windows program, its libraries and tests
#   win32        build/win32        the programs, libraries and package for
#                                   32-bit Windows (compiled, never run: no tests)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${KARTOLAN_JOBS:-$(nproc)}"
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(native asan win64 win32)

configure() {  # dir, extra cmake args...
  local dir="$1"; shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  fi
}

for t in "${targets[@]}"; do
  case "$t" in
    native|tools)
      configure build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo ;;
    asan)
      configure build/native-asan -DCMAKE_BUILD_TYPE=Debug -DKARTOLAN_SANITIZE=ON ;;
    win64|win32)
      # The cross builds take their host tools from the native build (built
      # or brought up to date here).
      "$0" tools
      tests=()
      [ "$t" = win32 ] && tests=(-DKARTOLAN_TESTS=OFF)
      configure "build/$t" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$t.cmake" \
        -DKARTOLAN_HOST_TOOLS="$root/build/native/bin" "${tests[@]}" ;;
    *) echo "build.sh: unknown target $t" >&2; exit 2 ;;
  esac
  dir=build/$t; [ "$t" = asan ] && dir=build/native-asan
  if [ "$t" = tools ]; then
    cmake --build build/native -j "$jobs" --target kartolan_host_tools
    continue
  fi
  echo "== building $t ($(date +%T))"
  cmake --build "$dir" -j "$jobs"
done
