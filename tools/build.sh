#!/usr/bin/env bash
# Configures and builds the project in build/ (or $MARVOLIN_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MARVOLIN_BUILD_DIR:-$root/build}"
jobs="$(nproc 2>/dev/null || echo 2)"
launcher=()
# A compiler cache, where one is installed, makes rebuilds of several work
# trees of the project cheap; paths are hashed relative to the tree.
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$(dirname "$root")" CCACHE_NOHASHDIR=1
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" "$@"
