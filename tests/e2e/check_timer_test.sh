#!/usr/bin/env bash
# A second start with "/wMesTimer 3 sec" hands the countdown to the running
# clock: its timer window opens, and after three seconds the message window
# "マルボリン・タイマー" says "3秒 過ぎました。".
set -uo pipefail
source "$(dirname "$0")/check_common.sh"

start_clock "2026-01-05 10:00:00"
wait_window "マルボリン" 20 >/dev/null || problem "the clock did not start"
"$bin" --profile "$work/profile" "/wMesTimer 3 sec" >/dev/null 2>&1 || true
wait_window "マルボリン タイマー" 10 >/dev/null || problem "no timer window"
if id=$(wait_window "マルボリン・タイマー" 20); then
    text=$(message_text "$id")
    [ "$text" = $'マルボリン・タイマー\n3秒 過ぎました。' ] || problem "message text: '$text'"
else
    problem "no timer message"
    cat "$work/clock.log"
fi
exit $fail
