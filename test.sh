#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks), starts
# the services the tests need (an X server, a sound server with a null sink, a
# private D-Bus session bus) and runs every test with CTest, then the fuzz
# targets (tools/fuzz.sh) when no test subset was asked for.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/tools/install_deps.sh"
"$root/tools/build.sh"
source "$root/tools/test_services.sh"
start_test_services
trap stop_test_services EXIT
cd "$root/build"
# Four tests per core (at most 16 at once): the end-to-end tests spend most of
# their time waiting for windows, sounds and the clock's seconds.
jobs=$(($(nproc 2>/dev/null || echo 2) * 4))
[ "$jobs" -gt 16 ] && jobs=16
ctest --output-on-failure -j "$jobs" "$@"
# The fuzz targets (with clang): each over its seed corpus, then a short run.
if [ $# -eq 0 ]; then "$root/tools/fuzz.sh"; fi
