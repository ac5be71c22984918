#!/usr/bin/env bash
# A second start with "/wMesTimer 5" hands a five-minute countdown to the
# running clock; closing the clock (its menu's exit, or SIGTERM) leaves the
# countdown in the store: spTimer 300, iTimer with its marker bit, the minutes
# unit in TimerFlag. A lone "/stop" never stops anything; "/wMesTimer /stop"
# stops the running countdown (after the question, answered with Enter).
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

check_timer() {  # $1 profile, $2 what closed it
    local sp it tf
    sp=$(stored "$1" spTimer); it=$(stored "$1" iTimer); tf=$(stored "$1" TimerFlag)
    [ "$sp" = '"spTimer"=dword:0000012c' ] || problem "$2: $sp, expected spTimer 300"
    case "$it" in '"iTimer"=dword:8'*) ;; *) problem "$2: iTimer without its marker: $it" ;; esac
    local flag=$((16#${tf##*:}))
    [ $((flag & 0xF0)) = 32 ] || problem "$2: TimerFlag $tf has not the minutes unit"
    local left=$(( 16#${it##*:} & 0x7fffffff ))
    { [ "$left" -le 300 ] && [ "$left" -ge 280 ]; } || problem "$2: $left s left of the countdown"
}

for how in menu sigterm; do
    profile="$work/$how"
    clock_start "$profile"
    pid=$clock_pid
    win=$(wait_for_window "$pid") || { problem "$how: no clock window"; continue; }
    timeout 30 "$bin" --profile "$profile" "/wMesTimer 5" >/dev/null 2>&1 || problem "$how: hand-over ended with $?"
    # The countdown runs once its window shows.
    tw=""
    for _ in $(seq 300); do
        tw=$(timeout 10 xdotool search --all --onlyvisible --pid "$pid" --name '^マルボリン タイマー$' 2>/dev/null | head -1)
        [ -n "$tw" ] && break
        sleep 0.1
    done
    [ -n "$tw" ] || problem "$how: the handed-over countdown shows no timer window"
    timeout 30 "$bin" --profile "$profile" /stop >/dev/null 2>&1   # only raises the clock
    sleep 2  # time for a wrong stop to take effect
    if [ "$how" = menu ]; then menu_exit "$win"; else kill -TERM "$pid"; fi
    wait_exit "$pid" 15
    [ "$status" = 0 ] || problem "$how: clock ended with $status"
    check_timer "$profile" "$how"
done

[ "$fail" = 0 ] && echo "app timer hand-over: ok" || { cat "$work/clock.log"; exit 1; }
