#!/usr/bin/env bash
# An alarm that restarts the computer: with its message off it calls reboot on
# the recording login manager at once, after the settings were saved, and
# asks nothing; with its message on the question comes first and nothing runs
# while it is open, and "いいえ" (Escape) leaves the computer alone. A reboot
# that the login manager does not allow is told in one message with the reason.
set -uo pipefail
source "$(dirname "$0")/check_common.sh"
private_standins && marvolin_private_services || { echo "FAIL: the recording stand-ins are not running"; exit 1; }

# Message off (ON 9): reboot without a question.
import_alarm '"AlarmON"=dword:00000009' '"AlarmType"=dword:00000002' '"AlarmTime"="1/1,10:1,0"' '"AlarmDo"="3,0,0,"'
start_before "2026-01-05 10:01"
if wait_call "Manager.Reboot" 30; then
    # Still running: its windows are there to be looked at.
    [ -n "$(windows_of '^マルボリン・アラーム$')" ] && problem "a question was shown"
    kill -9 "$clock_pid"
    wait "$clock_pid" 2>/dev/null
    clock_pid=""
    run_tool --export-registry "$work/after.reg" >/dev/null
    tr -d '\r' <"$work/after.reg" | grep -q '"xPosi"=' ||
        problem "the settings were not saved before the reboot"
else
    problem "no reboot call"
    marvolin_dbus_calls
    cat "$work/clock.log"
fi
stop_clock

# Message on (ON 1): the question window first, no reboot while it is open;
# "いいえ" closes it and leaves the computer alone.
: >"$MARVOLIN_STANDIN_LOG"
rm -rf "$work/profile"
import_alarm '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000002' '"AlarmTime"="1/1,10:1,0"' '"AlarmDo"="3,0,0,"'
start_before "2026-01-05 10:01"
if id=$(wait_window '^マルボリン・アラーム$' 30); then
    [ "$(windows_of '^マルボリン・アラーム$' | grep -c .)" = 1 ] || problem "more than one alarm window"
    text=$(message_text "$id")
    [ "$text" = $'マルボリン・アラーム\n午前10時01分 です。\nコンピューターを再起動しますか？' ] || problem "question text: '$text'"
    # Nothing may happen while the question is open...
    calls_settled || problem "the clock or the stand-ins did not answer"
    marvolin_dbus_calls | grep -q "Manager.Reboot" && problem "rebooted before the answer"
    press_key "$id" Escape
    wait_no_window '^マルボリン・アラーム$' 10 || problem "いいえ did not close the question"
    # ...nor after the answer.
    calls_settled || problem "the clock or the stand-ins did not answer after いいえ"
    marvolin_dbus_calls | grep -q "Manager.Reboot" && problem "rebooted after いいえ"
    kill -0 "$clock_pid" 2>/dev/null || problem "the clock ended after いいえ"
else
    problem "no question window"
    cat "$work/clock.log"
fi
stop_clock

# Not allowed (CanReboot "no"): nothing runs, and one window says so and why.
: >"$MARVOLIN_STANDIN_LOG"
marvolin_standin SetAnswer string:CanReboot string:no >/dev/null
rm -rf "$work/profile"
import_alarm '"AlarmON"=dword:00000009' '"AlarmType"=dword:00000002' '"AlarmTime"="1/1,10:1,0"' '"AlarmDo"="3,0,0,"'
start_before "2026-01-05 10:01"
if id=$(wait_window '^マルボリン・アラーム$' 30); then
    [ "$(windows_of '^マルボリン・アラーム$' | grep -c .)" = 1 ] || problem "more than one window about the refusal"
    text=$(message_text "$id")
    [ "$text" = $'マルボリン・アラーム\nコンピューターを再起動できませんでした。\nこのユーザーには許可されていません。' ] ||
        problem "refusal text: '$text'"
    marvolin_dbus_calls | grep -q "Manager.Reboot" && problem "rebooted although not allowed"
else
    problem "no message about the refused reboot"
    cat "$work/clock.log"
fi
exit $fail
