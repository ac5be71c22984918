#!/usr/bin/env bash
# The clock takes the mouse only on its dial: outside an elliptic dial the
# pointer is over what lies below. With "マウスを近づけると時計を消す" the
# clock lets every click through once the pointer comes onto it, and takes
# the mouse again after the pointer has left. Up to 5 pixels outside the
# drawn dial still count as on the clock.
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

# The mouse counts as on the clock up to 5 pixels outside its drawn dial,
# though no compositor runs and the window is cut to the dial: a press 3
# pixels outside the rim grabs the clock, one 10 pixels outside does not.
# The points lie on the diagonal from the window's top-left corner.
rim="$work/rim"
import_values "$rim" '"Style"=dword:00000002' '"Flicker"=dword:00000000'
clock_start "$rim"
pid=$clock_pid
win=$(wait_for_window "$pid") || problem "no clock window"
diagonal() { echo $((X + $1)) $((Y + $1 * HEIGHT / WIDTH)); }
drag_from() {  # $1 steps along the diagonal; presses there, drags by 40,30; prints the place after
    local x y
    eval "$(xdotool getwindowgeometry --shell "$win")"
    read -r x y <<<"$(diagonal "$1")"
    xdotool mousemove "$x" "$y"; sleep 0.2
    xdotool mousedown 1; sleep 0.1
    xdotool mousemove $((x + 20)) $((y + 15)); sleep 0.1
    xdotool mousemove $((x + 40)) $((y + 30)); sleep 0.1
    xdotool mouseup 1; sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$win")"
    echo "$X,$Y"
}
if [ -n "${win:-}" ]; then
    sleep 1.5
    xdotool mousemove 900 900
    import -window root "$work/rim.png"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    edge=""
    for i in $(seq 0 100); do
        read -r x y <<<"$(diagonal "$i")"
        case "$(convert "$work/rim.png" -format "%[pixel:p{$x,$y}]" info:)" in
        srgb\(0,0,0\)|black) ;;
        *) edge=$i; break ;;
        esac
    done
    if [ -z "$edge" ]; then
        problem "no dial found on the diagonal"
    else
        # A diagonal step is about 1.35 pixels: 2 steps ~3 pixels, 7 steps ~10.
        start="$X,$Y"
        moved=$(drag_from $((edge - 2)))
        [ "$moved" = "$((X + 40)),$((Y + 30))" ] || problem "a press 3 pixels outside the dial did not grab the clock ($start -> $moved)"
        eval "$(xdotool getwindowgeometry --shell "$win")"
        start="$X,$Y"
        [ "$(drag_from $((edge - 7)))" = "$start" ] || problem "a press 10 pixels outside the dial grabbed the clock"
    fi
fi
kill -TERM "$pid"
wait_exit "$pid"

[ "$fail" = 0 ] && echo "app click-through: ok" || { cat "$work/clock.log"; exit 1; }
