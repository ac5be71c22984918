#!/usr/bin/env bash
# Launch to first frame of the clock beside `xclock -update 1`, measured alike
# by tools/first_frame.py on one private X server: each clock with a fresh
# profile (a new folder each run) and with an existing one (made by that
# clock and started once before the runs), RUNS times each (default 9),
# taken in turns with xclock; the medians and their ratios to xclock's.
#
#   tools/measure_first_frame.sh [BINARY...]
#
# BINARY defaults to build/marvolin; with several (say an older build beside
# the new one) every figure is taken for each in the same run, and the later
# ones are also given as ratios to the first. The toolkit's bare clock
# (build/marvolin_bare_clock, or $BARE_CLOCK; none when that names no
# program) is timed in the same turns: what the toolkit alone takes.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bins=()
for b in "${@:-$here/build/marvolin}"; do bins+=("$(realpath "$b")"); done
runs=${RUNS:-9}
bare=${BARE_CLOCK-$here/build/marvolin_bare_clock}
[ -x "$bare" ] || bare=""
command -v xclock >/dev/null || { echo "xclock is missing (Debian package x11-apps)" >&2; exit 2; }
# shellcheck source=test_services.sh
source "$here/tools/test_services.sh"
start_test_services
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_test_services' EXIT
frame() { /usr/bin/python3 "$here/tools/first_frame.py" "$@"; }
for n in "${!bins[@]}"; do
    "${bins[$n]}" --profile "$work/existing$n" --export-registry >/dev/null  # the store made once
    timeout 20 /usr/bin/python3 "$here/tools/first_frame.py" "${bins[$n]}" --profile "$work/existing$n" >/dev/null || true
done
for i in $(seq "$runs"); do
    frame xclock -update 1 >>"$work/xclock" || echo "xclock: no frame" >&2
    if [ -n "$bare" ]; then frame "$bare" >>"$work/bare" || echo "$bare: no frame" >&2; fi
    for n in "${!bins[@]}"; do
        frame "${bins[$n]}" --profile "$work/fresh$n-$i" >>"$work/fresh$n" || echo "${bins[$n]} fresh: no frame" >&2
        frame "${bins[$n]}" --profile "$work/existing$n" >>"$work/existing$n.ms" || echo "${bins[$n]} existing: no frame" >&2
    done
done
median() { sort -n "$1" | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
x=$(median "$work/xclock")
echo "xclock:                      $x ms"
if [ -n "$bare" ]; then
    awk -v b="$(median "$work/bare")" -v x="$x" 'BEGIN { printf "bare toolkit clock:   %6.1f ms  ratio to xclock %.2f\n", b, b / x }'
fi
for n in "${!bins[@]}"; do
    f[$n]=$(median "$work/fresh$n")
    e[$n]=$(median "$work/existing$n.ms")
    echo "${bins[$n]}"
    awk -v f="${f[$n]}" -v e="${e[$n]}" -v x="$x" -v f0="${f[0]}" -v e0="${e[0]}" -v later="$n" 'BEGIN {
        printf "  fresh profile:    %6.1f ms  ratio to xclock %.2f", f, f / x
        if (later > 0) printf "  to the first %.2f", f / f0
        printf "\n  existing profile: %6.1f ms  ratio to xclock %.2f", e, e / x
        if (later > 0) printf "  to the first %.2f", e / e0
        printf "\n" }'
done
