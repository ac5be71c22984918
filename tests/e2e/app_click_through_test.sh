#!/usr/bin/env bash
# The clock takes the mouse only on its dial: outside an elliptic dial the
# pointer is over what lies below. With "マウスを近づけると時計を消す" the
# clock lets every click through once the pointer comes onto it, and takes
# the mouse again after the pointer has left.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

under() {  # window under the pointer at $1,$2
    eval "$(xdotool mousemove "$1" "$2" getmouselocation --shell)"
    echo "$WINDOW"
}

profile="$work/ellipse"
import_values "$profile" '"Style"=dword:00000002' '"MouseHide"=dword:00000001'
clock_start "$profile"
pid=$clock_pid
win=$(wait_for_window "$pid") || problem "no clock window"
if [ -n "${win:-}" ]; then
    xdotool mousemove 900 900
    sleep 1
    [ "$(under 183 73)" != "$win" ] || problem "the corner outside the ellipse takes the mouse"
    xdotool mousemove 900 900
    sleep 1.2
    # Onto the dial: it fades and lets the pointer through.
    xdotool mousemove 320 195; sleep 0.05; xdotool mousemove 325 200
    sleep 0.5
    [ "$(under 325 200)" != "$win" ] || problem "the faded clock still takes the mouse"
    # Away again: the next ticks bring it back (up to 20 s on a busy
    # machine). Each look moves the pointer onto the dial for an instant only.
    back=0
    for _ in $(seq 20); do
        xdotool mousemove 900 900
        sleep 1
        [ "$(under 325 200)" = "$win" ] && { back=1; break; }
    done
    xdotool mousemove 900 900
    [ "$back" = 1 ] || problem "the clock did not take the mouse again after the pointer left"
fi
kill -TERM "$pid"
wait_exit "$pid"
[ "$status" = 0 ] || problem "clock ended with $status"
[ "$fail" = 0 ] && echo "app click-through: ok" || { cat "$work/clock.log"; exit 1; }
