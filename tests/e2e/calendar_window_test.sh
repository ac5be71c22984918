#!/usr/bin/env bash
# The month calendar in the running clock: the clock's menu item
# "カレンダー(&C)" opens it (two months side by side at its stored place) and
# shows its check mark; the calendar's own menu closes it and the mark goes;
# a side-by-side window closed at 500 pixels wide stores 250 per month; the
# open state and the size survive a restart; its day tooltips show while
# another window is the active one.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

calendar_windows() {
    timeout 10 xdotool search --all --onlyvisible --pid "$1" --name '^マルボリン - カレンダー$' 2>/dev/null || true
}
# wait_calendar PID [gone]: waits up to 20 s for the calendar to show (or to go).
wait_calendar() {
    local i w
    for i in $(seq 200); do
        w=$(calendar_windows "$1" | head -1)
        if [ "${2:-}" = gone ]; then [ -z "$w" ] && return 0
        elif [ -n "$w" ]; then echo "$w"; return 0; fi
        sleep 0.1
    done
    return 1
}
# menu_shot WINDOW FILE: opens the clock's menu, pictures it once it is drawn
# whole, and leaves the menu open.
menu_shot() {
    open_popup "$1" || problem "the clock's menu did not open"
    eval "$(xdotool getwindowgeometry --shell "$popup_window")"
    screen_settled "120x200+$X+$Y" "$2" || problem "the clock's menu was not drawn"
}
# calendar_menu WINDOW KEY: chooses an item of the calendar's own menu.
calendar_menu() {
    open_popup "$1" 4 || problem "the calendar's menu did not open"
    xdotool key "$2"
}
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" != 0 ]; }

profile="$work/profile"
# The calendar lies apart from the clock, so that a click on the clock opens the clock's menu.
import_values "$profile" '"CalendarType"=dword:00000001' '"AnimateWindow"=dword:00000000' \
    '"xCalPosi"=dword:00000258' '"yCalPosi"=dword:00000190'
clock_start "$profile"
pid=$clock_pid
win=$(wait_for_window "$pid") || { problem "no clock window"; exit 1; }
[ -z "$(calendar_windows "$pid")" ] || problem "a calendar shows before it was asked for"

menu_shot "$win" "$work/closed.png"
xdotool key c
cal=$(wait_calendar "$pid") || problem "the menu item did not open the calendar"
if [ -n "${cal:-}" ]; then
    eval "$(xdotool getwindowgeometry --shell "$cal")"
    [ "$X,$Y ${WIDTH}x$HEIGHT" = "600,400 420x180" ] || problem "calendar at $X,$Y ${WIDTH}x$HEIGHT, expected 600,400 420x180"
    sleep 0.5
    menu_shot "$win" "$work/open.png"
    xdotool key Escape
    wait_popup_closed || problem "Escape did not close the clock's menu"
    differs "$work/closed.png" "$work/open.png" || problem "the menu item shows no check mark with the calendar open"

    xdotool windowsize "$cal" 500 180
    for _ in $(seq 100); do
        eval "$(xdotool getwindowgeometry --shell "$cal")"
        [ "$WIDTH" = 500 ] && break
        sleep 0.05
    done
    calendar_menu "$cal" x
    wait_calendar "$pid" gone || problem "the calendar's own menu did not close it"
    sleep 0.5
    menu_shot "$win" "$work/closed-again.png"
    differs "$work/closed.png" "$work/closed-again.png" && problem "the check mark stays after the calendar closed"
    xdotool key c
    cal=$(wait_calendar "$pid") || problem "the calendar did not open again"
    if [ -n "${cal:-}" ]; then
        eval "$(xdotool getwindowgeometry --shell "$cal")"
        [ "${WIDTH}x$HEIGHT" = "500x180" ] || problem "reopened at ${WIDTH}x$HEIGHT, expected 500x180"
    fi
fi

kill -TERM "$pid"
wait_exit "$pid"
[ "$status" = 0 ] || problem "the clock ended with $status"
[ "$(stored "$profile" xCalSize)" = '"xCalSize"=dword:000000fa' ] || problem "stored $(stored "$profile" xCalSize), expected 250"
[ "$(stored "$profile" Calendar)" = '"Calendar"=dword:00000001' ] || problem "stored $(stored "$profile" Calendar), expected open"

clock_start "$profile"
pid=$clock_pid
wait_for_window "$pid" >/dev/null || problem "no clock window after the restart"
cal=$(wait_calendar "$pid") || problem "the calendar did not come back after the restart"
if [ -n "${cal:-}" ]; then
    eval "$(xdotool getwindowgeometry --shell "$cal")"
    [ "${WIDTH}x$HEIGHT" = "500x180" ] || problem "after the restart ${WIDTH}x$HEIGHT, expected 500x180"
    # A day's tooltip shows though the calendar is not the active window.
    mx=$((X + 60)); my=$((Y + 110))
    xdotool mousemove "$mx" "$my"
    sleep 0.3
    import -window root -crop 320x120+$((mx - 10))+$((my + 4)) "$work/no-tip.png"
    wait_screen_change "$work/no-tip.png" 320x120+$((mx - 10))+$((my + 4)) ||
        problem "no day tooltip over the calendar while it is not active"
    xdotool mousemove 5 5
fi
kill -TERM "$pid"
wait_exit "$pid"

[ "$fail" = 0 ] && echo "calendar window: ok" || { cat "$work/clock.log"; exit 1; }
