#!/usr/bin/env bash
# --import-settings while a clock of the profile runs hands the file to that
# clock, which loads and applies it as its settings-file dialog would (the
# completion message appears), and the loaded values are what it stores; a
# file of one category changes that category alone.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

profile="$work/profile"
# An alarm of the user's, which a file without alarms must leave as it is.
printf '[ALARM]\r\nAlarmNumber=100\r\nAlarmVersion=9000\r\nAlarm00001ON=1\r\nAlarm00001Type=2\r\nAlarm00001Time=1/1,7:30,0,\r\n' \
    >"$work/alarm.ini"
timeout 30 "$bin" --profile "$profile" --import-settings "$work/alarm.ini" --categories alarms >/dev/null ||
    problem "the alarm could not be imported"
alarms() { timeout 30 "$bin" --profile "$profile" --at "2026-05-01 09:00:00" --alarms; }
alarms >"$work/alarms.before"
grep -q '7:30\|07:30' "$work/alarms.before" || problem "the imported alarm is not listed: $(cat "$work/alarms.before")"
clock_start "$profile"
wait_for_window "$clock_pid" >/dev/null || { echo "FAIL: the clock did not start"; exit 1; }

# Without --categories: the clock loads what the file holds, the size alone.
printf '[Clock]\r\nStyle=2\r\nxSize=300\r\n' >"$work/size.ini"
out=$(timeout 30 "$bin" --profile "$profile" --import-settings "$work/size.ini" 2>&1)
status=$?
[ "$status" = 0 ] || problem "the hand-over ended with $status: $out"
case "$out" in *"running clock loads"*) ;; *) problem "unexpected output: $out" ;; esac

# The clock's completion message: a second window of its own.
close_clock_report "no completion message from the running clock"

kill -TERM "$clock_pid"
wait_exit "$clock_pid" 30
[ "$status" = 0 ] || problem "the clock ended with $status"
[ "$(stored "$profile" Style)" = '"Style"=dword:00000002' ] || problem "Style after the load: $(stored "$profile" Style)"
[ "$(stored "$profile" xSize)" = '"xSize"=dword:0000012c' ] || problem "xSize after the load: $(stored "$profile" xSize)"
cmp -s "$work/alarms.before" <(alarms) || problem "a file of sizes changed the running clock's alarms: $(alarms)"

# Without a running clock the file goes into the store directly.
printf '[Clock]\r\nStyle=3\r\n' >"$work/style3.ini"
timeout 30 "$bin" --profile "$profile" --import-settings "$work/style3.ini" --categories size >/dev/null ||
    problem "the import without a clock failed"
[ "$(stored "$profile" Style)" = '"Style"=dword:00000003' ] || problem "Style without a clock: $(stored "$profile" Style)"

[ "$fail" = 0 ] && echo "store import into a running clock: ok"
exit "$fail"
