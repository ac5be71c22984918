#!/usr/bin/env bash
# A second start with "/wMesTimer 3 sec" hands the countdown to the running
# clock and ends: the running clock's timer window opens, and after three
# seconds its message window "マルボリン・タイマー" says "3秒 過ぎました。".
set -uo pipefail
source "$(dirname "$0")/check_common.sh"

start_clock "2026-01-05 10:00:00"
# The clock listens for later starts before its window is mapped.
wait_clock >/dev/null || { problem "the clock did not start"; cat "$work/clock.log"; exit 1; }
timeout 30 "$bin" --profile "$work/profile" "/wMesTimer 3 sec" >"$work/second.log" 2>&1
rc=$?
[ "$rc" = 0 ] || { problem "the second start did not hand over and end (status $rc)"; cat "$work/second.log"; }
wait_window '^マルボリン タイマー$' 20 >/dev/null || problem "no timer window"
expect_message '^マルボリン・タイマー$' 30 $'マルボリン・タイマー\n3秒 過ぎました。' "no timer message"
exit $fail
