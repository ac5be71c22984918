#!/usr/bin/env bash
# Window places under a real window manager (openbox in the test's own X
# server): a calendar that was never placed opens beside the clock; a place
# the user gives the clock and the calendar is in the store a moment later,
# so that it survives the X server's abrupt end and the windows open there
# again; an export carries the calendar's current place, and a load that
# turns it off closes it and one that turns it on opens it at the loaded place.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

wm_pid=""
start_wm() {
    openbox --sm-disable >>"$work/openbox.log" 2>&1 &
    wm_pid=$!
    pids+=("$wm_pid")
    local i
    for i in $(seq 100); do
        timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    return 1
}
# geometry ID: sets X, Y, WIDTH, HEIGHT of the window.
geometry() { eval "$(timeout 10 xdotool getwindowgeometry --shell "$1")"; }
calendar_window() {
    timeout 10 xdotool search --all --onlyvisible --pid "$1" --name '^マルボリン - カレンダー$' 2>/dev/null | head -1
}
wait_calendar() {
    local i w
    for i in $(seq 300); do
        w=$(calendar_window "$1")
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}
# wait_stored PROFILE NAME VALUE: up to 10 s for the store to hold the value (decimal).
wait_stored() {
    local i want
    want=$(printf '"%s"=dword:%08x' "$2" "$3")
    for i in $(seq 50); do
        [ "$(stored "$1" "$2")" = "$want" ] && return 0
        sleep 0.2
    done
    return 1
}
# wait_at ID X Y: up to 10 s for the window to stand at (X, Y).
wait_at() {
    local i
    for i in $(seq 100); do
        geometry "$1"
        [ "$X,$Y" = "$2,$3" ] && return 0
        sleep 0.1
    done
    return 1
}

start_wm || { echo "FAIL: openbox did not start"; cat "$work/openbox.log"; exit 1; }
profile="$work/places"
import_values "$profile" '"Flicker"=dword:00fffffc' '"xPosi"=dword:00000064' '"yPosi"=dword:00000064' \
    '"Calendar"=dword:00000001'
clock_start "$profile"
win=$(wait_for_window "$clock_pid") || { echo "FAIL: no clock window"; exit 1; }
cal=$(wait_calendar "$clock_pid") || problem "the calendar did not open"
wait_at "$win" 100 100 || problem "the clock opened at $X,$Y instead of its stored 100,100"
if [ -n "${cal:-}" ]; then
    geometry "$win"
    clock_right=$((X + WIDTH))
    # 8 pixels right of the clock, level with its top.
    wait_at "$cal" $((clock_right + 8)) 100 ||
        problem "the new calendar opened at $X,$Y, not beside the clock (its right edge at $clock_right)"
fi

# The user's places reach the store while the clock runs (once the windows
# have settled where the window manager let them be).
sleep 1
timeout 10 xdotool windowmove "$win" 500 400
[ -n "${cal:-}" ] && timeout 10 xdotool windowmove "$cal" 1200 150
wait_stored "$profile" xPosi 500 && wait_stored "$profile" yPosi 400 || problem "the clock's new place was not stored"
wait_stored "$profile" xCalPosi 1200 && wait_stored "$profile" yCalPosi 150 ||
    problem "the calendar's new place was not stored"

# The X server ends abruptly; the clock goes with it.
kill -9 "$MARVOLIN_PRIVATE_XVFB_PID"
MARVOLIN_PRIVATE_XVFB_PID=""
wait_exit "$clock_pid" 30
[ "$status" = timeout ] && problem "the clock outlived its X server"
marvolin_private_display "$work/xvfb.log" || { echo "FAIL: no second X server"; exit 1; }
start_wm || { echo "FAIL: openbox did not start again"; exit 1; }
clock_start "$profile"
win=$(wait_for_window "$clock_pid") || { echo "FAIL: the clock did not start again"; exit 1; }
cal=$(wait_calendar "$clock_pid") || problem "the calendar did not open again"
wait_at "$win" 500 400 || problem "after the X server's end the clock came back at $X,$Y, not 500,400"
[ -n "${cal:-}" ] && { wait_at "$cal" 1200 150 || problem "the calendar came back at $X,$Y, not 1200,150"; }

# An export carries the calendar's current place; loads close and open it.
timeout 30 "$bin" --profile "$profile" --export-settings "$work/out.ini" --categories calendar >/dev/null ||
    problem "the export failed"
exported=$(iconv -f UTF-16LE -t UTF-8 "$work/out.ini" | tr -d '\r')
grep -qx "xCalPosi=1200" <<<"$exported" && grep -qx "yCalPosi=150" <<<"$exported" ||
    problem "the export does not carry the calendar's place: $(grep CalPosi <<<"$exported" | tr '\n' ' ')"
# load FILE: hands a file to the running clock.
load() {
    timeout 30 "$bin" --profile "$profile" --import-settings "$1" --categories calendar >/dev/null 2>&1 ||
        problem "the load of $1 was not handed over"
}
# load_message: waits up to 20 s for the load's completion message (a second
# window titled "マルボリン"); prints its id.
load_message() {
    local i box
    for i in $(seq 200); do
        box=$(clock_windows "$clock_pid" | grep -vx "$win" | head -1)
        [ -n "$box" ] && { echo "$box"; return 0; }
        sleep 0.1
    done
    return 1
}
# close_message ID: closes the message with Return and waits up to 10 s for it to go.
close_message() {
    local i
    press_key "$1" Return
    for i in $(seq 100); do
        clock_windows "$clock_pid" | grep -qx "$1" || return 0
        sleep 0.1
    done
    problem "the load's message did not close on Return"
}
printf '[Clock]\r\nCalendar=0\r\n' >"$work/off.ini"
load "$work/off.ini"
if box=$(load_message); then
    # A closing window may still slide away while the message shows.
    for _ in $(seq 100); do [ -z "$(calendar_window "$clock_pid")" ] && break; sleep 0.1; done
    [ -z "$(calendar_window "$clock_pid")" ] || problem "a load that turns the calendar off left it open"
    close_message "$box"
else
    problem "no completion message after a load that turns the calendar off"
fi
printf '[Clock]\r\nCalendar=1\r\nxCalPosi=300\r\nyCalPosi=600\r\n' >"$work/on.ini"
load "$work/on.ini"
if box=$(load_message); then
    if cal=$(calendar_window "$clock_pid") && [ -n "$cal" ]; then
        wait_at "$cal" 300 600 || problem "the loaded calendar opened at $X,$Y, not 300,600"
    else
        problem "the calendar was not open when the load's message came"
    fi
    close_message "$box"
else
    problem "no completion message after a load that turns the calendar on"
fi
[ -n "$(calendar_window "$clock_pid")" ] || problem "the loaded calendar did not stay open after the message"
kill -TERM "$clock_pid"  # an exit path the clock sees: it saves
wait_exit "$clock_pid" 15
[ "$status" = 0 ] || problem "the clock ended with $status"
[ "$(stored "$profile" xCalPosi)" = '"xCalPosi"=dword:0000012c' ] || problem "stored $(stored "$profile" xCalPosi) after the exit"

[ "$fail" = 0 ] && echo "window places: ok" || { cat "$work/clock.log"; exit 1; }
