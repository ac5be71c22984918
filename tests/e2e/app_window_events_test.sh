#!/usr/bin/env bash
# What the X server sees of the clock window: it is made and first mapped at
# its stored place and size (never at the toolkit's default 640x480), with
# the window manager told its limits (50 x 30 to 2000 x 2000), and the
# mouse-approach fade reaches the server step by step, 50 ms apart, with the
# opacities 157, 122, 87, 64 and back 99, 134, 169, 192.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"
log="$work/events.log"
: >"$log"

/usr/bin/python3 "$(dirname "$0")/app_x_events.py" 120 >"$log" 2>>"$work/clock.log" &
pids+=("$!")
for _ in $(seq 100); do grep -q '^ready' "$log" && break; sleep 0.1; done
grep -q '^ready' "$log" || problem "the event log did not start"

profile="$work/fade"
import_values "$profile" '"MouseHide"=dword:00000001' '"xPosi"=dword:000000c8' '"yPosi"=dword:00000064' \
    '"xSize"=dword:0000012c' '"ySize"=dword:000000fa'
xdotool mousemove 900 900
clock_start "$profile"
pid=$clock_pid
win=$(wait_for_window "$pid") || problem "no clock window"
if [ -n "${win:-}" ]; then
    sleep 1.5
    mine=$(grep -E "^(create|configure|map) $win( |$)" "$log")
    echo "$mine" | head -5
    before_map=$(echo "$mine" | sed '/^map/,$d')
    echo "$mine" | grep -q ' 640 480$' && problem "the clock window was at 640x480 at some time"
    [ "$(echo "$before_map" | tail -1 | cut -d' ' -f3-)" = "200 100 300 250" ] ||
        problem "the clock was not at its stored 200,100 300x250 when first mapped: $(echo "$before_map" | tail -1)"
    echo "$mine" | grep -q '^map' || problem "no map of the clock window seen"
    # The limits the window manager is told: 50 x 30 to 2000 x 2000.
    hints=$(xprop -id "$win" WM_NORMAL_HINTS)
    echo "$hints" | grep -q 'minimum size: 50 by 30' || problem "no smallest size 50 x 30 for the window manager: $hints"
    echo "$hints" | grep -q 'maximum size: 2000 by 2000' || problem "no largest size 2000 x 2000 for the window manager: $hints"

    # Onto the dial, then away: the clock fades out and, at a later tick,
    # back. The log reads each value as the server reports its change; a
    # log that fell behind on a busy machine may miss a step, so up to three
    # rounds are tried (requests held back until the next paint miss them in
    # every round).
    out="" in=""
    for round in 1 2 3; do
        mark=$(wc -l <"$log")
        xdotool mousemove 345 220; sleep 0.05; xdotool mousemove 350 225
        sleep 0.8
        xdotool mousemove 900 900
        sleep 2.5
        steps=$(tail -n +$((mark + 1)) "$log" | grep "^opacity $win " | cut -d' ' -f3 | tr '\n' ' ')
        echo "round $round, opacities: $steps"
        case " $steps" in *" 157 122 87 64 "*) out=ok ;; esac
        case " $steps" in *" 64 99 134 169 192 "*) in=ok ;; esac
        [ "$out$in" = okok ] && break
    done
    [ "$out" = ok ] || problem "the fade-out did not reach the server step by step"
    [ "$in" = ok ] || problem "the fade-in did not reach the server step by step"
fi
kill -TERM "$pid" 2>/dev/null
wait_exit "$pid"

[ "$fail" = 0 ] && echo "app window events: ok" || { cat "$work/clock.log"; exit 1; }
