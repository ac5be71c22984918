#!/usr/bin/env bash
# An alarm that restarts the computer: with its message off it calls reboot on
# the recording login manager at once, after the settings were saved; with
# its message on the question comes first and nothing runs while it is open.
set -uo pipefail
source "$(dirname "$0")/check_common.sh"
private_standins && marvolin_private_services || { echo "FAIL: the recording stand-ins are not running"; exit 1; }

# Message off (ON 9): reboot without a question.
import_alarm '"AlarmON"=dword:00000009' '"AlarmType"=dword:00000002' '"AlarmTime"="1/1,10:1,0"' '"AlarmDo"="3,0,0,"'
start_clock "2026-01-05 10:00:57"
if wait_call "Manager.Reboot" 30; then
    kill -9 "$clock_pid"
    wait "$clock_pid" 2>/dev/null
    clock_pid=""
    "$bin" --profile "$work/profile" --export-registry "$work/after.reg" >/dev/null
    tr -d '\r' <"$work/after.reg" | grep -q '"xPosi"=' ||
        problem "the settings were not saved before the reboot"
    xdotool search --onlyvisible --name "マルボリン・アラーム" >/dev/null 2>&1 && problem "a question was shown"
else
    problem "no reboot call"
    marvolin_dbus_calls
fi
[ -n "$clock_pid" ] && { kill "$clock_pid"; wait "$clock_pid" 2>/dev/null; clock_pid=""; }

# Message on (ON 1): the question window first, no reboot while it is open;
# closing it ("いいえ") leaves the computer alone.
: >"$MARVOLIN_STANDIN_LOG"
rm -rf "$work/profile"
import_alarm '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000002' '"AlarmTime"="1/1,10:1,0"' '"AlarmDo"="3,0,0,"'
start_clock "2026-01-05 10:00:57"
if id=$(wait_window "マルボリン・アラーム" 30); then
    text=$(message_text "$id")
    [ "$text" = $'マルボリン・アラーム\n午前10時01分 です。\nWindows を再起動しますか？' ] || problem "question text: '$text'"
    sleep 2
    marvolin_dbus_calls | grep -q "Manager.Reboot" && problem "rebooted before the answer"
    xdotool windowclose "$id" 2>/dev/null || xdotool key --window "$id" Escape
    sleep 2
    marvolin_dbus_calls | grep -q "Manager.Reboot" && problem "rebooted after いいえ"
else
    problem "no question window"
    cat "$work/clock.log"
fi
exit $fail
