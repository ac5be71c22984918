#!/usr/bin/env bash
# What ten thousand alarms cost beside eight: the whole-process time of
# --alarms, --export-settings (into a new file), --import-settings (into an
# empty profile) and the clock's launch to its first paint, each as the
# ratio of the two in one run.
#
#   tools/measure_alarm_scaling.sh [BINARY...]
#
# BINARY defaults to build/marvolin; with several (say an older build beside
# the new one) every figure is taken for each in the same run. Each command
# runs RUNS times (default 10, after two warm-up runs); the median counts.
# Uses hyperfine where it is installed, else a loop of its own. With
# COUNT=instructions every command runs once under callgrind instead and the
# figures are millions of instructions, which a busy machine does not change
# (the first paint is not counted then).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bins=("$@")
[ ${#bins[@]} -gt 0 ] || bins=("$here/build/marvolin")
runs=${RUNS:-10}
at="2026-01-05 10:00:00"

# shellcheck source=test_services.sh
source "$here/tools/test_services.sh"
start_test_services
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_test_services' EXIT

# A registry file with N alarms of every kind, a message and a sound file each.
make_alarms() {
    /usr/bin/python3 - "$1" "$2" <<'EOF'
import sys
n, path = int(sys.argv[1]), sys.argv[2]
key = r'HKEY_CURRENT_USER\Software\Dornwerk\Marvolin\Alarm'
with open(path, 'w', encoding='utf-16', newline='') as out:
    out.write('Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n"AlarmNumber"=dword:%08x\r\n' % (key, n))
    for k in range(1, n + 1):
        out.write('\r\n[%s\\%02d]\r\n' % (key, k))
        out.write('"AlarmON"=dword:%08x\r\n' % (1 if k % 7 else 0))
        out.write('"AlarmType"=dword:%08x\r\n' % (k % 5))
        out.write('"AlarmTime"="%d/%d,%d:%d,%d"\r\n' % (k % 12 + 1, k % 28 + 1, k % 24, k % 60, k % 5))
        out.write('"AlarmWeek"=dword:%08x\r\n' % (k % 127 + 1))
        out.write('"AlarmMES"="アラーム %d 目覚まし"\r\n' % k)
        out.write('"AlarmFile"="/home/user/Music/alarm%d.wav"\r\n' % k)
EOF
}

# Median wall milliseconds of a command run $runs times; $prepare runs before each.
median_ms() {
    local prepare=$1; shift
    if [ "${COUNT:-}" = instructions ]; then
        bash -c "$prepare"
        valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
            awk '/refs:/ { gsub(",", "", $NF); printf "%.1f\n", $NF / 1e6 }'
        return
    fi
    if command -v hyperfine >/dev/null; then
        hyperfine -N -w 2 -r "$runs" --prepare "$prepare" --export-json "$work/hf.json" "$(printf '%q ' "$@")" >/dev/null 2>&1
        /usr/bin/python3 -c "import json; print('%.1f' % (json.load(open('$work/hf.json'))['results'][0]['median'] * 1000))"
        return
    fi
    local i t0 times=()
    for i in $(seq $((runs + 2))); do
        bash -c "$prepare"
        t0=$(date +%s%N)
        "$@" >/dev/null 2>&1
        [ "$i" -gt 2 ] && times+=($((($(date +%s%N) - t0) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {printf "%.1f\n", a[int((NR + 1) / 2)] / 1000}'
}

# Median milliseconds from launch to the clock's first paint, of $runs starts.
first_paint_ms() {
    local bin=$1 profile=$2 i start line pid times=()
    for i in $(seq "$runs"); do
        start=$(date +%s%3N)
        MARVOLIN_REPORT_FIRST_PAINT=1 "$bin" --profile "$profile" --at "$at" 2>"$work/paint.log" &
        pid=$!
        line=""
        for _ in $(seq 300); do
            line=$(grep -m1 'first paint at' "$work/paint.log" || true)
            [ -n "$line" ] && break
            sleep 0.05
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        [ -n "$line" ] && times+=($((${line##* } - start)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'
}

make_alarms 8 "$work/a8.reg"
make_alarms 10000 "$work/a10000.reg"
n=0
for bin in "${bins[@]}"; do
    n=$((n + 1))
    d="$work/b$n"
    mkdir -p "$d"
    for c in 8 10000; do
        "$bin" --profile "$d/p$c" --import-registry "$work/a$c.reg" >/dev/null
        "$bin" --profile "$d/p$c" --at "$at" --export-settings "$d/s$c.ini" >/dev/null
    done
    echo "$bin"
    for c in 8 10000; do
        al[$c]=$(median_ms true "$bin" --profile "$d/p$c" --at "$at" --alarms)
        ex[$c]=$(median_ms "rm -f $d/out$c.ini" "$bin" --profile "$d/p$c" --at "$at" --export-settings "$d/out$c.ini")
        im[$c]=$(median_ms "rm -rf $d/in$c" "$bin" --profile "$d/in$c" --at "$at" --import-settings "$d/s$c.ini")
        if [ "${COUNT:-}" = instructions ]; then fp[$c]=1; else fp[$c]=$(first_paint_ms "$bin" "$d/p$c"); fi
    done
    unit=ms rows=("--alarms al" "--export-settings ex" "--import-settings im" "first-paint fp")
    [ "${COUNT:-}" = instructions ] && unit=Mi rows=("${rows[@]:0:3}")
    for row in "${rows[@]}"; do
        set -- $row
        declare -n v=$2
        awk -v name="$1" -v a="${v[8]}" -v b="${v[10000]}" \
            -v u="$unit" 'BEGIN { printf "  %-18s 8: %7.1f %s  10000: %7.1f %s  ratio %.2f\n", name, a, u, b, u, b / a }'
        unset -n v
    done
done
