#!/usr/bin/env bash
# Whole-process CPU time of the running clock beside `xclock -update 1`, the
# minimal X11 clock with a second hand, in the same private X server.
#
#   tools/measure_cpu.sh [BINARY] [SECONDS]
#
# BINARY defaults to build/marvolin, SECONDS to 60. The clock starts with a
# fresh default profile (second hand shown, colour art and flicker on), or
# with the values of the registry file MEASURE_SETTINGS stored into it first
# (tools/plain_face.reg: colour art and flicker off, the features of the
# minimal clock). Both run 5 s to settle and are then measured for SECONDS. CPU time is the sum
# over all threads of the time spent on a processor (schedstat, nanoseconds),
# so worker threads of the raster engine and the X connection count too.
# Set MEASURE_THREADS=1 for the clock's per-thread split. The resident
# memory of both (VmRSS) is read at the end of the measured time.
#
# With COUNT=instructions both run under callgrind instead (30 s to settle)
# and the figures are the instructions each ran in its own code and
# libraries over the measured time, which a busy machine does not change;
# what either hands to the X server or the kernel is not counted.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "${1:-$here/build/marvolin}")
seconds=${2:-60}
[ -x "$bin" ] || { echo "no clock program at $bin" >&2; exit 2; }
command -v xclock >/dev/null || { echo "xclock is missing (Debian package x11-apps)" >&2; exit 2; }

# shellcheck source=test_services.sh
source "$here/tools/test_services.sh"
start_test_services
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
    stop_test_services
}
trap cleanup EXIT

count=${COUNT:-time}
case "$count" in
time | instructions) ;;
*) echo "COUNT is time or instructions" >&2; exit 2 ;;
esac
[ "$count" = time ] || command -v valgrind >/dev/null || { echo "COUNT=instructions needs valgrind" >&2; exit 2; }
# Runs a program as measured, in place of the (background) shell that calls
# it, so that $! is its own process: directly, or under callgrind with its
# counts kept apart in the work folder (OUT names them).
measured() {
    local out=$1
    shift
    if [ "$count" = instructions ]; then
        exec valgrind --tool=callgrind --callgrind-out-file="$work/$out.%p" "$@"
    fi
    exec "$@"
}
# The instructions a callgrind run counted since its last zeroing, once dumped.
dumped_instructions() { awk '/^summary:/ {s += $2} END {printf "%d", s}' "$work/$1".*.*; }

# CPU milliseconds of a process so far, all threads.
cpu_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s / 1000000}'; }
# Per-thread CPU microseconds: "tid name us" lines.
thread_us() {
    local t
    for t in /proc/"$1"/task/*; do
        printf '%s %s %s\n' "${t##*/}" "$(tr ' ' '_' <"$t/comm")" "$(awk '{printf "%d", $1 / 1000}' "$t/schedstat")"
    done | sort
}

if [ -n "${MEASURE_SETTINGS:-}" ]; then
    "$bin" --profile "$work/profile" --import-registry "$MEASURE_SETTINGS" >"$work/clock.log" 2>&1 \
        || { echo "cannot store $MEASURE_SETTINGS:" >&2; cat "$work/clock.log" >&2; exit 2; }
fi
measured clock "$bin" --profile "$work/profile" >>"$work/clock.log" 2>&1 &
clock=$!
pids+=("$clock")
measured xclock xclock -update 1 >/dev/null 2>&1 &
ref=$!
pids+=("$ref")
if [ "$count" = instructions ]; then sleep 30; else sleep 5; fi
for p in "$clock" "$ref"; do
    kill -0 "$p" 2>/dev/null || { echo "a program ended early:" >&2; cat "$work/clock.log" >&2; exit 1; }
done
if [ "$count" = instructions ]; then
    callgrind_control -z "$clock" >/dev/null 2>&1
    callgrind_control -z "$ref" >/dev/null 2>&1
    sleep "$seconds"
    callgrind_control -d "$clock" >/dev/null 2>&1
    callgrind_control -d "$ref" >/dev/null 2>&1
    # The dump is written by the program's own thread as it next runs.
    for _ in $(seq 100); do
        ls "$work"/clock.*.* "$work"/xclock.*.* >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 1
    m=$(dumped_instructions clock); x=$(dumped_instructions xclock)
    awk -v m="$m" -v x="$x" -v s="$seconds" 'BEGIN {
        printf "marvolin: %.1f M instructions in %s s\n", m / 1e6, s
        printf "xclock:   %.1f M instructions in %s s\n", x / 1e6, s
        if (x > 0) printf "ratio:    %.2f\n", m / x; else print "ratio:    n/a" }'
    exit 0
fi
[ "${MEASURE_THREADS:-0}" = 1 ] && thread_us "$clock" >"$work/threads0"
m0=$(cpu_ms "$clock"); x0=$(cpu_ms "$ref")
sleep "$seconds"
m1=$(cpu_ms "$clock"); x1=$(cpu_ms "$ref")
m=$((m1 - m0)); x=$((x1 - x0))
echo "marvolin: $m ms CPU in $seconds s"
echo "xclock:   $x ms CPU in $seconds s"
awk -v m="$m" -v x="$x" 'BEGIN { if (x > 0) printf "ratio:    %.2f\n", m / x; else print "ratio:    n/a" }'
rss() { awk '/^VmRSS:/ {printf "%.1f MB", $2 / 1024}' /proc/"$1"/status; }
echo "resident: marvolin $(rss "$clock"), xclock $(rss "$ref")"
if [ "${MEASURE_THREADS:-0}" = 1 ]; then
    thread_us "$clock" >"$work/threads1"
    echo "per thread (ms in the measured time):"
    join "$work/threads0" "$work/threads1" | awk '{printf "  %-8s %-20s %.1f\n", $1, $2, ($5 - $3) / 1000}'
fi
