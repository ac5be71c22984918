#!/usr/bin/env bash
# Launch to first frame of the clock beside `xclock -update 1`, measured alike
# by tools/first_frame.py on one private X server: the clock with a fresh
# profile (a new folder each run) and with an existing one, RUNS times each
# (default 9), taken in turns; the medians and their ratios to xclock's.
#
#   tools/measure_first_frame.sh [BINARY]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "${1:-$here/build/marvolin}")
runs=${RUNS:-9}
command -v xclock >/dev/null || { echo "xclock is missing (Debian package x11-apps)" >&2; exit 2; }
# shellcheck source=test_services.sh
source "$here/tools/test_services.sh"
start_test_services
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_test_services' EXIT
"$bin" --profile "$work/existing" --export-registry >/dev/null  # the store made once
timeout 20 /usr/bin/python3 "$here/tools/first_frame.py" "$bin" --profile "$work/existing" >/dev/null || true
for i in $(seq "$runs"); do
    /usr/bin/python3 "$here/tools/first_frame.py" xclock -update 1 >>"$work/xclock" || echo "xclock: no frame" >&2
    /usr/bin/python3 "$here/tools/first_frame.py" "$bin" --profile "$work/fresh$i" >>"$work/fresh" || echo "fresh: no frame" >&2
    /usr/bin/python3 "$here/tools/first_frame.py" "$bin" --profile "$work/existing" >>"$work/existing.ms" || echo "existing: no frame" >&2
done
median() { sort -n "$1" | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
x=$(median "$work/xclock")
f=$(median "$work/fresh")
e=$(median "$work/existing.ms")
echo "xclock:                  $x ms"
awk -v f="$f" -v x="$x" 'BEGIN { printf "marvolin, fresh profile:    %s ms  ratio %.2f\n", f, f / x }'
awk -v e="$e" -v x="$x" 'BEGIN { printf "marvolin, existing profile: %s ms  ratio %.2f\n", e, e / x }'
