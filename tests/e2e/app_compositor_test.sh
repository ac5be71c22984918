#!/usr/bin/env bash
# The clock follows a compositor that starts or stops while it runs: without
# one its window is cut to the dial, so the desktop shows around it; once a
# compositor owns the screen's selection the window is whole (its transparent
# pixels show the desktop), and cut again when the compositor goes.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"
standin="$(dirname "$0")/app_compositor_standin.py"

shaped() { /usr/bin/python3 "$standin" shaped "$1"; }
# wait_shaped WIN VALUE: up to 10 s for the window's shape to become VALUE.
wait_shaped() {
    local i
    for i in $(seq 100); do [ "$(shaped "$1")" = "$2" ] && return 0; sleep 0.1; done
    return 1
}

profile="$work/clock"
clock_start "$profile"
pid=$clock_pid
win=$(wait_for_window "$pid") || problem "no clock window"
if [ -n "${win:-}" ]; then
    wait_shaped "$win" 1 || problem "without a compositor the clock is not cut to its dial"
    /usr/bin/python3 "$standin" own >"$work/own.out" 2>&1 &
    comp=$!
    pids+=("$comp")
    for _ in $(seq 100); do grep -q owned "$work/own.out" && break; sleep 0.1; done
    grep -q owned "$work/own.out" || problem "the stand-in compositor did not start: $(cat "$work/own.out")"
    wait_shaped "$win" 0 || problem "with a compositor started the clock is still cut to its dial"
    kill -TERM "$comp"; wait "$comp" 2>/dev/null
    wait_shaped "$win" 1 || problem "after the compositor stopped the clock is not cut to its dial again"
    kill -0 "$pid" 2>/dev/null || problem "the clock ended"
fi
kill -TERM "$pid" 2>/dev/null
wait_exit "$pid"

[ "$fail" = 0 ] && echo "app compositor: ok" || { cat "$work/clock.log"; exit 1; }
