#!/usr/bin/env bash
# --import-ics while a clock of the profile runs hands the file to that clock,
# which adds the events to its alarms, says so in a message and stores them.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

profile="$work/profile"
clock_start "$profile"
wait_for_window "$clock_pid" >/dev/null || { echo "FAIL: the clock did not start"; exit 1; }

printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:1@test\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:朝会\r\nDTSTART:20270104T093000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' \
    >"$work/meeting.ics"
out=$(timeout 30 "$bin" --profile "$profile" --import-ics "$work/meeting.ics" 2>&1)
status=$?
[ "$status" = 0 ] || problem "the hand-over ended with $status: $out"
case "$out" in *"running clock imports"*) ;; *) problem "unexpected output: $out" ;; esac

# The clock's report: a second window of its own.
close_clock_report "no report from the running clock"

kill -TERM "$clock_pid"
wait_exit "$clock_pid" 30
[ "$status" = 0 ] || problem "the clock ended with $status"
line=$(timeout 30 "$bin" --profile "$profile" --alarms | awk -F'\t' '$5 == "朝会"')
case "$line" in 1$'\t'"月 AM9:30"$'\t'*) ;; *) problem "the stored alarm: '$line'" ;; esac

[ "$fail" = 0 ] && echo "iCalendar import into a running clock: ok"
exit "$fail"
