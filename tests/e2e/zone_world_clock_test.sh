#!/usr/bin/env bash
# The world clock window under X: the main menu's "世界時計(&W)" opens it and
# closes it again, a drag of its column divider is stored in ZoneLinePosi,
# and a clock that ends with the window open shows it again at its next start,
# where its row tooltips show while it is not the active window.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

profile="$work/world"
# No animations: the window is where it is at once.
import_values "$profile" '"AnimateWindow"=dword:00000000' '"Flicker"=dword:00fffffc'

world_window() {
    timeout 10 xdotool search --all --onlyvisible --pid "$1" --name '^マルボリン - 世界時計$' 2>/dev/null | head -1 || true
}
wait_world() {
    local i w
    for i in $(seq 100); do
        w=$(world_window "$1")
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}
# Waits up to 10 s until the world clock of process $1 has closed.
wait_world_gone() {
    for _ in $(seq 100); do
        [ -z "$(world_window "$1")" ] && return 0
        sleep 0.1
    done
    return 1
}
menu_world() {
    open_popup "$1" || problem "the clock's menu did not open"
    xdotool key w
    wait_popup_closed || problem "the clock's menu stayed open"
}

clock_start "$profile"
pid=$clock_pid
win=$(wait_for_window "$pid") || problem "no clock window"
if [ -n "${win:-}" ]; then
    # The windows open at the last exit come back within the clock's first
    # three paints, about a second after the first one.
    sleep 1
    [ -z "$(world_window "$pid")" ] || problem "the world clock is open before it was asked for"
    menu_world "$win"
    world=$(wait_world "$pid") || problem "the menu item did not open the world clock"
    if [ -n "${world:-}" ]; then
        menu_world "$win"
        wait_world_gone "$pid" || problem "the menu item did not close the world clock"
        menu_world "$win"
        world=$(wait_world "$pid") || problem "the menu item did not open the world clock again"
    fi
    if [ -n "${world:-}" ]; then
        eval "$(xdotool getwindowgeometry --shell "$world")"
        before="$X,$Y"
        # The divider at 4000/10000 of the width; drag it 10 % of the width to the right.
        from=$((X + 4000 * WIDTH / 10000)) to=$((X + 5000 * WIDTH / 10000)) row=$((Y + 40))
        xdotool mousemove "$from" "$row" mousedown 1
        for i in 1 2 3 4; do xdotool mousemove $((from + (to - from) * i / 4)) "$row"; sleep 0.05; done
        xdotool mouseup 1
        sleep 0.3
        eval "$(xdotool getwindowgeometry --shell "$world")"
        [ "$X,$Y" = "$before" ] || problem "the divider drag moved the window from $before to $X,$Y"
    fi
    menu_exit "$win"
fi
wait_exit "$pid" 15
[ "$status" = 0 ] || problem "clock ended with $status"
[ "$(stored "$profile" ZoneLinePosi)" = '"ZoneLinePosi"=dword:00001388' ] ||
    problem "stored $(stored "$profile" ZoneLinePosi), expected 5000"
disp=$(stored "$profile" ZoneDisp)
[ "$((0x${disp##*:} & 1))" = 1 ] || problem "ZoneDisp $disp does not say the window was open"

# The next start opens the world clock again, with the stored divider.
clock_start "$profile"
pid=$clock_pid
win=$(wait_for_window "$pid") || problem "no clock window at the second start"
if [ -n "${win:-}" ]; then
    world=$(wait_world "$pid") || problem "the world clock did not open again at start-up"
    if [ -n "${world:-}" ]; then
        # A row's tooltip shows though the world clock is not the active window.
        sleep 0.5
        eval "$(xdotool getwindowgeometry --shell "$world")"
        mx=$((X + 30)); my=$((Y + 40))
        xdotool mousemove "$mx" "$my"
        sleep 0.3
        import -window root -crop 320x100+$((mx - 10))+$((my + 4)) "$work/no-tip.png"
        wait_screen_change "$work/no-tip.png" 320x100+$((mx - 10))+$((my + 4)) ||
            problem "no row tooltip over the world clock while it is not active"
        xdotool mousemove 5 5
    fi
    menu_world "$win"     # and closing it is remembered
    wait_world_gone "$pid" || problem "the world clock did not close"
    menu_exit "$win"
fi
wait_exit "$pid" 15
[ "$status" = 0 ] || problem "second clock ended with $status"
disp=$(stored "$profile" ZoneDisp)
[ "$((0x${disp##*:} & 1))" = 0 ] || problem "ZoneDisp $disp still says the window is open"
[ "$(stored "$profile" ZoneLinePosi)" = '"ZoneLinePosi"=dword:00001388' ] ||
    problem "the divider was not kept: $(stored "$profile" ZoneLinePosi)"

[ "$fail" = 0 ] && echo "world clock window: ok" || { cat "$work/clock.log"; exit 1; }
