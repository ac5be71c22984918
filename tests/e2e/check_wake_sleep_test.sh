#!/usr/bin/env bash
# Sleep and wake as the login manager announces them, for an alarm that wakes
# the computer: the clock holds a "delay" lock on sleep, lets go of it when
# the sleep is announced (once its wake is armed) and takes it again on the
# wake; the alarm whose minute came while the computer slept rings at once,
# before the resume countdown would let the paint's check run, and turns the
# screen on. The login manager is the recording stand-in on a bus of this
# check's own; the sleep's length is stood in for by moving the --at clock on
# to 07:00:57 as the wake is announced, so that only a check right after the
# wake still finds the alarm's minute (07:00; it does not ring late).
set -uo pipefail
source "$(dirname "$0")/check_common.sh"

import_alarm '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000002' '"AlarmTime"="1/1,7:0,0"' \
    '"AlarmWake"=dword:00000001' '"AlarmMES"="起きて"'
private_standins || { problem "the stand-ins did not start"; exit 1; }
locks() {
    timeout 10 dbus-send --session --print-reply --reply-timeout=5000 --dest=org.marvolin.TestStandins \
        /org/marvolin/TestStandins org.marvolin.TestStandins.LocksHeld 2>/dev/null | awk '/int32/ { print $2 }'
}
# wait_locks N: up to 10 s for N locks held.
wait_locks() {
    local i
    for i in $(seq 50); do [ "$(locks)" = "$1" ] && return 0; sleep 0.2; done
    return 1
}

export MARVOLIN_TEST_RESUME_AT="2027-01-05 07:00:57"
start_clock "2027-01-05 06:58:00"
wait_clock >/dev/null || { problem "the clock did not start"; cat "$work/clock.log"; exit 1; }
wait_call 'Manager.Inhibit sleep マルボリン アラームの起床時刻を設定します delay' 20 || problem "no delay lock taken"
wait_locks 1 || problem "the clock does not hold one lock at the start (holds $(locks))"

marvolin_standin SendPrepareForSleep boolean:true
wait_locks 0 || problem "the lock was not let go when the sleep was announced (holds $(locks))"

marvolin_standin SendPrepareForSleep boolean:false
wait_locks 1 || problem "the lock was not taken again on the wake (holds $(locks))"
expect_message '^マルボリン・アラーム$' 20 $'マルボリン・アラーム\n午前7時00分 です。\n起きて' "the alarm that woke the computer did not ring"
wait_call 'ScreenSaver.SimulateUserActivity' 10 || problem "the screen was not turned on for the ring"
[ "$(marvolin_dbus_calls | grep -c 'Manager.Inhibit')" = 2 ] || problem "expected two lock requests: $(marvolin_dbus_calls)"
kill -0 "$clock_pid" 2>/dev/null || problem "the clock died"
exit $fail
