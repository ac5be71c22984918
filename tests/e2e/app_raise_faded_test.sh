#!/usr/bin/env bash
# A clock faded away by the mouse approach comes back when the program is
# started a second time: it takes the mouse again at once, though the
# pointer has not moved off it.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

profile="$work/faded"
import_values "$profile" '"MouseHide"=dword:00000001' '"Flicker"=dword:00000000'
clock_start "$profile"
pid=$clock_pid
win=$(wait_for_window "$pid") || problem "no clock window"
if [ -n "${win:-}" ]; then
    # The window under the pointer, without moving it.
    here() { eval "$(xdotool getmouselocation --shell)"; echo "$WINDOW"; }
    xdotool mousemove 900 900
    sleep 1.2
    xdotool mousemove 320 195; sleep 0.05; xdotool mousemove 325 200
    faded=0
    for _ in $(seq 25); do [ "$(here)" != "$win" ] && { faded=1; break; }; sleep 0.2; done
    [ "$faded" = 1 ] || problem "the clock did not fade as the pointer came onto it"
    timeout 30 "$bin" --profile "$profile" >/dev/null 2>&1 || problem "the second start failed"
    back=0
    for _ in $(seq 25); do [ "$(here)" = "$win" ] && { back=1; break; }; sleep 0.2; done
    [ "$back" = 1 ] || problem "the second start did not bring the faded clock back"
fi
kill -TERM "$pid"
wait_exit "$pid"
[ "$status" = 0 ] || problem "clock ended with $status"
exit $fail
