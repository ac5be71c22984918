#!/usr/bin/env bash
# Dragging the clock with the mouse moves it after the first pixel; a press
# without movement leaves it; dragging its right edge resizes it; closing it
# stores the new xPosi, yPosi and size. The clock's own movement ("ゆらぎ")
# is switched off here so that every pixel of a position is the drag's;
# app_flicker_test.sh checks the flicker's moves and stored home position.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

profile="$work/move"
import_values "$profile" '"Flicker"=dword:00fffffc'
clock_start "$profile"
pid=$clock_pid
win=$(wait_for_window "$pid") || problem "no clock window"
if [ -n "${win:-}" ]; then
    sleep 1
    # A click without movement: no move.
    xdotool mousemove 325 200 click 1
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ "$X,$Y" = "180,70" ] || problem "a plain click moved the clock to $X,$Y"
    # Drag from the middle by (+60, +40) in steps.
    xdotool mousemove 325 200 mousedown 1
    for i in 1 2 3 4 5 6; do xdotool mousemove $((325 + i * 10)) $((200 + i * 7)); sleep 0.05; done
    xdotool mousemove 385 240 mouseup 1
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ "$X,$Y" = "240,110" ] || problem "after the drag the clock is at $X,$Y, expected 240,110"
    # Drag the right edge (2 pixels inside) 40 pixels to the right.
    xdotool mousemove $((240 + 290 - 2)) 240 mousedown 1
    for i in 1 2 3 4; do xdotool mousemove $((240 + 290 - 2 + i * 10)) 240; sleep 0.05; done
    xdotool mouseup 1
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ "${WIDTH}x${HEIGHT}" = "330x260" ] || problem "after the edge drag the clock is ${WIDTH}x${HEIGHT}, expected 330x260"
    menu_exit "$win"
fi
wait_exit "$pid" 15
[ "$status" = 0 ] || problem "clock ended with $status"
[ "$(stored "$profile" xPosi)" = '"xPosi"=dword:000000f0' ] || problem "stored $(stored "$profile" xPosi), expected 240"
[ "$(stored "$profile" yPosi)" = '"yPosi"=dword:0000006e' ] || problem "stored $(stored "$profile" yPosi), expected 110"
[ "$(stored "$profile" xSize)" = '"xSize"=dword:0000014a' ] || problem "stored $(stored "$profile" xSize), expected 330"

[ "$fail" = 0 ] && echo "app move: ok" || { cat "$work/clock.log"; exit 1; }
