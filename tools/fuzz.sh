#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/, with only the libraries they
# link, and runs every fuzz target at once:
# over its seed corpus in tests/fuzz/corpus/<target>/, then a run bounded to
# MARVOLIN_FUZZ_SECONDS (10) seconds. Prints each target's executions and
# coverage; fails when a target finds a fault. Without clang it says so and
# passes.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
clang="$(command -v clang++-14 || command -v clang++ || true)"
if [ -z "$clang" ]; then
  echo "fuzz: no clang++; the fuzz targets are not built"
  exit 0
fi
build="${MARVOLIN_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${MARVOLIN_FUZZ_SECONDS:-10}"
jobs="$(nproc 2>/dev/null || echo 2)"
launcher=()
pch=ON
# As in tools/build.sh: precompiled headers only where no compiler cache works.
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$(dirname "$root")" CCACHE_NOHASHDIR=1
  [ -n "${CCACHE_DISABLE:-}" ] || pch=OFF
fi
# Line tables are all the sanitizers' reports need (file and line of each
# frame); full debug information would only make the build slower. The tests
# and benchmarks are the normal build's.
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$clang" -DMARVOLIN_FUZZ=ON -DMARVOLIN_TESTS=OFF \
  -DMARVOLIN_PRECOMPILED_HEADERS="${MARVOLIN_PRECOMPILED_HEADERS:-$pch}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
  "${launcher[@]}" >/dev/null || exit 1
# Only the targets and the logic libraries they link: the windows, the media
# module and the tests take no outside input that the targets feed.
cmake --build "$build" -j "$jobs" --target fuzz_targets >"$build/fuzz-build.log" 2>&1 ||
  { tail -50 "$build/fuzz-build.log"; echo "fuzz: the build failed"; exit 1; }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
names=()
for bin in "$build"/tests/fuzz/*_fuzz; do
  name="$(basename "$bin")"
  names+=("$name")
  mkdir -p "$out/$name.corpus"
  # New inputs go into a scratch corpus; the seeds in the tree stay as they are.
  (
    cd "$out" &&
      ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 QT_LOGGING_RULES='*=false' \
        "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$out/$name-" "$out/$name.corpus" "$root/tests/fuzz/corpus/$name" >"$out/$name.log" 2>&1
    echo $? >"$out/$name.status"
  ) &
done
wait
status=0
for name in "${names[@]}"; do
  done_line="$(grep -a 'DONE ' "$out/$name.log" | tail -1)"
  execs="$(grep -a 'stat::number_of_executed_units' "$out/$name.log" | awk '{print $2}')"
  cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")"
  ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")"
  if [ "$(cat "$out/$name.status")" = 0 ]; then
    echo "fuzz: $name: ${execs:-?} executions, coverage ${cov:-?} edges, ${ft:-?} features"
  else
    echo "fuzz: $name FAILED:"
    grep -a -v '^#' "$out/$name.log" | tail -40
    for a in "$out/$name"-*; do [ -e "$a" ] && { echo "input:"; od -c "$a" | head -20; }; done
    status=1
  fi
done
exit "$status"
