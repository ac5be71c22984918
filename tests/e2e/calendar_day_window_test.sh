#!/usr/bin/env bash
# The day calendar under an X server: the clock menu's "日めくり(&D)" opens
# the window "マルボリン - 日めくり" beside the clock and marks it shown in the store; a restart
# opens it again; its own menu's "日めくりを閉じる(&X)" closes it, and a
# restart then leaves it closed. --grab --window daycalendar draws the page
# for the clock time with the profile's settings.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

day_window() {  # PID: the id of the shown day calendar of that clock
    timeout 10 xdotool search --all --onlyvisible --pid "$1" --name '^マルボリン - 日めくり$' 2>/dev/null | head -1
}
wait_day_window() {  # PID [SECONDS]: waits for the day calendar; prints its id
    local i w
    for i in $(seq $((${2:-30} * 10))); do
        w=$(day_window "$1")
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}
shown_bit() {  # PROFILE: 1 when the stored DayInfoSetting has the shown bit
    local v; v=$(stored "$1" DayInfoSetting)
    [ -n "$v" ] || { echo none; return; }
    echo $(( 16#${v##*:} & 1 ))
}
right_click_menu_key() {  # WINDOW X Y KEY: opens the window's menu at X,Y inside it and picks KEY
    local geo
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2)) $((Y + $3)) click 3
    sleep 0.5
    xdotool key "$4"
}

profile="$work/day"
clock_start "$profile"
win=$(wait_for_window "$clock_pid") || problem "no clock window"
if [ -n "${win:-}" ]; then
    right_click_menu_key "$win" 145 130 d
    day=$(wait_day_window "$clock_pid") || problem "the menu item opened no day calendar"
    if [ -n "${day:-}" ]; then
        eval "$(xdotool getwindowgeometry --shell "$day")"
        # Never placed before: beside the clock (at 180,70, 290 wide), 8 pixels off its right edge.
        [ "$X,$Y" = "478,70" ] || problem "day calendar at $X,$Y, expected 478,70 beside the clock"
        [ "${WIDTH}x${HEIGHT}" = "295x295" ] || problem "day calendar ${WIDTH}x${HEIGHT}, expected 295x295"
    fi
    menu_exit "$win"
    wait_exit "$clock_pid" 15
    [ "$status" = 0 ] || problem "clock ended with $status"
    [ "$(shown_bit "$profile")" = 1 ] || problem "the store does not mark the day calendar shown: $(stored "$profile" DayInfoSetting)"
fi

# A restart opens it again; its own menu closes it.
clock_start "$profile"
win=$(wait_for_window "$clock_pid") || problem "no clock window after the restart"
day=$(wait_day_window "$clock_pid" 30) || problem "the day calendar did not come back after a restart"
if [ -n "${day:-}" ] && [ -n "${win:-}" ]; then
    sleep 1  # the window slides in first
    right_click_menu_key "$day" 250 250 x
    gone=0
    for _ in $(seq 100); do
        [ -z "$(day_window "$clock_pid")" ] && { gone=1; break; }
        sleep 0.1
    done
    [ "$gone" = 1 ] || problem "the day calendar's own menu did not close it"
    kill -0 "$clock_pid" 2>/dev/null || problem "closing the day calendar ended the clock"
    menu_exit "$win"
    wait_exit "$clock_pid" 15
    [ "$(shown_bit "$profile")" = 0 ] || problem "closed, the store still marks it shown: $(stored "$profile" DayInfoSetting)"
    clock_start "$profile"
    win=$(wait_for_window "$clock_pid") || problem "no clock window after the second restart"
    sleep 3
    [ -z "$(day_window "$clock_pid")" ] || problem "a closed day calendar came back after a restart"
    kill -TERM "$clock_pid"
    wait_exit "$clock_pid" 15
fi

# The grabbed page with fiscal years: 295 x 295, the profile untouched.
grabbed="$work/grab"
mkdir -p "$grabbed"
{ printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\DayInfomation]\r\n"DayInfoSetting"=dword:00004000\r\n'; } >"$work/fiscal.reg"
timeout 60 "$bin" --profile "$grabbed" --import-registry "$work/fiscal.reg" >/dev/null 2>&1 || problem "import failed"
timeout 60 "$bin" --profile "$grabbed" --day 2026-02-10 | grep -q $'^header\t2025年度 2月\\\\n令和7年度 如月$' \
    || problem "the profile's fiscal years do not reach the texts: $("$bin" --profile "$grabbed" --day 2026-02-10 | head -1)"
timeout 60 "$bin" --profile "$grabbed" --grab "$work/day.png" --window daycalendar --at "2026-02-10 09:00:00" 2>"$work/err" \
    || problem "grab failed: $(cat "$work/err")"
[ "$(identify -format '%w x %h' "$work/day.png" 2>/dev/null)" = "295 x 295" ] || problem "grab size $(identify "$work/day.png" 2>&1)"

[ "$fail" = 0 ] && echo "day calendar window: ok" || { cat "$work/clock.log"; exit 1; }
