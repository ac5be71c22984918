#!/usr/bin/env bash
# Configures and builds the project in build/ (or $MARVOLIN_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MARVOLIN_BUILD_DIR:-$root/build}"
jobs="$(nproc 2>/dev/null || echo 2)"
launcher=()
pch=ON
# A compiler cache, where one is installed, makes rebuilds of several work
# trees of the project cheap; paths are hashed relative to the tree. Files
# compiled with a precompiled header are not found again in the cache from
# another tree (the header's compiled form differs in each), so with the
# cache at work the headers are read by each file; without one (a fresh
# machine, CCACHE_DISABLE=1) they are compiled once.
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$(dirname "$root")" CCACHE_NOHASHDIR=1
  [ -n "${CCACHE_DISABLE:-}" ] || pch=OFF
fi
# Optimised as the program ships, with line tables only (-g1): enough for
# backtraces and profiles by function and line, and it compiles and links in
# about three quarters of the time full debug information takes.
flags="${MARVOLIN_CXX_FLAGS:--O2 -g1 -DNDEBUG}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
  -DMARVOLIN_PRECOMPILED_HEADERS="${MARVOLIN_PRECOMPILED_HEADERS:-$pch}" "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" "$@"
