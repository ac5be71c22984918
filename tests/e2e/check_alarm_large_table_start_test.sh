#!/usr/bin/env bash
# With a large table read after the clock's first frame, nothing is lost: the
# alarm at the table's end that is due at the start minute rings at once, and
# a clock ended right after its start leaves every alarm in the store.
set -uo pipefail
source "$(dirname "$0")/check_common.sh"

count=3000
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n"AlarmNumber"=dword:%08x\r\n' "$key" "$((count + 1))"
    for i in $(seq "$count"); do
        printf '\r\n[%s\\%02d]\r\n"AlarmON"=dword:00000000\r\n"AlarmType"=dword:00000002\r\n' "$key" "$i"
        printf '"AlarmTime"="1/1,7:%d,0"\r\n"AlarmMES"="休み %d"\r\n' "$((i % 60))" "$i"
    done
    printf '\r\n[%s\\%02d]\r\n"AlarmON"=dword:00000001\r\n"AlarmType"=dword:00000002\r\n' "$key" "$((count + 1))"
    printf '"AlarmTime"="1/1,10:1,0"\r\n"AlarmMES"="最後の一つ"\r\n"AlarmNext"=dword:%s\r\n' "$(next_word "2026-01-05 10:01")"
} >"$work/alarm.reg"
run_tool --import-registry "$work/alarm.reg" >/dev/null || problem "import failed"
stored() { run_tool --export-registry "$work/out.reg" >/dev/null && tr -d '\r' <"$work/out.reg" | grep -c '"AlarmMES"'; }
before=$(stored)
[ "$before" = "$((count + 1))" ] || problem "the import stored $before alarms"

# Ended as soon as its window shows: the table read after the first frame
# is what the exit saves.
start_clock "2026-01-05 09:00:00"
wait_clock >/dev/null || problem "no clock window"
stop_clock
[ "$(stored)" = "$before" ] || problem "after a short run the store holds $(stored) alarms"

start_clock "2026-01-05 10:01:20"
expect_message '^マルボリン・アラーム$' 30 $'マルボリン・アラーム\n午前10時01分 です。\n最後の一つ' "the alarm due at the start did not ring"
exit $fail
