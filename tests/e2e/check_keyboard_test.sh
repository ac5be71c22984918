#!/usr/bin/env bash
# The keyboard under a window manager (openbox): a ringing alarm's message
# window, once made the active window, closes with Esc and with Enter; the
# clock, when it is the active window, opens its menu with Shift+F10 and
# with the menu key, whose "終了(&X)" is then chosen with its key.
set -uo pipefail
source "$(dirname "$0")/check_common.sh"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill $wm_pid 2>/dev/null; cleanup' EXIT
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

import_alarm '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000002' '"AlarmTime"="1/1,10:1,0"' '"AlarmMES"="起きて"'

day=5
for closing_key in Escape Return; do
    # The ring of the next day each time: the last one moved the alarm on.
    start_before "2026-01-0$day 10:01"
    day=$((day + 1))
    if id=$(wait_window '^マルボリン・アラーム$' 30); then
        # Asked again while the window manager is still taking the new window on.
        for _ in $(seq 10); do
            timeout 5 xdotool windowactivate "$id" >/dev/null 2>&1
            sleep 0.3
            [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ] && break
        done
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ] || problem "the message window did not take the keyboard"
        xdotool key "$closing_key"
        for _ in $(seq 25); do windows_of '^マルボリン・アラーム$' | grep -qx "$id" || break; sleep 0.2; done
        windows_of '^マルボリン・アラーム$' | grep -qx "$id" && problem "$closing_key did not close the message window"
    else
        problem "no message window to close with $closing_key"
    fi
    stop_clock
done

for menu_key in shift+F10 Menu; do
    start_clock "2026-01-05 12:00:00"
    if win=$(wait_clock); then
        timeout 10 xdotool windowactivate --sync "$win" >/dev/null 2>&1 || focus "$win"
        xdotool key "$menu_key"
        sleep 0.7
        xdotool key x
        for _ in $(seq 50); do kill -0 "$clock_pid" 2>/dev/null || break; sleep 0.2; done
        kill -0 "$clock_pid" 2>/dev/null && problem "$menu_key did not open the clock's menu (終了 not chosen)"
    else
        problem "no clock for $menu_key"
    fi
    stop_clock
done
exit $fail
