#!/usr/bin/env bash
# The clock's flicker on a real X server: with the range "極狭い範囲" and the
# frequency "頻繁" it moves now and then, never more than 2 pixels from its
# home position on either axis, and the exit stores the home position even
# while the clock stands displaced.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

profile="$work/flicker"
# Movement on, frequency 3, range 0, no transparency dip.
import_values "$profile" '"Flicker"=dword:00000007' '"xPosi"=dword:00000258' '"yPosi"=dword:00000190'
clock_start "$profile"
pid=$clock_pid
win=$(wait_for_window "$pid") || problem "no clock window"
if [ -n "${win:-}" ]; then
    moved=0 displaced=0
    # Up to 25 s: moves come 3 to 6 flicker events (1.3 s each) apart.
    for i in $(seq 250); do
        eval "$(xdotool getwindowgeometry --shell "$win")"
        dx=$((X - 600)) dy=$((Y - 400))
        if [ "${dx#-}" -gt 2 ] || [ "${dy#-}" -gt 2 ]; then
            problem "the clock strayed to $X,$Y, more than 2 pixels from 600,400"
            break
        fi
        [ "$X,$Y" != "600,400" ] && moved=$((moved + 1))
        # Leave once it has moved a few times and stands off its home.
        if [ "$moved" -ge 5 ] && [ "$X,$Y" != "600,400" ]; then displaced=1; break; fi
        sleep 0.1
    done
    [ "$moved" -gt 0 ] || problem "the clock never moved"
    [ "$displaced" = 1 ] || echo "note: the clock was at its home position at exit"
    menu_exit "$win"
fi
wait_exit "$pid" 15
[ "$status" = 0 ] || problem "clock ended with $status"
[ "$(stored "$profile" xPosi)" = '"xPosi"=dword:00000258' ] || problem "stored $(stored "$profile" xPosi), expected 600"
[ "$(stored "$profile" yPosi)" = '"yPosi"=dword:00000190' ] || problem "stored $(stored "$profile" yPosi), expected 400"

[ "$fail" = 0 ] && echo "app flicker: ok" || { cat "$work/clock.log"; exit 1; }
