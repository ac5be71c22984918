#!/usr/bin/env bash
# The timer dialog on a running clock: "タイマー(&T)..." from the menu, 90 in
# the amount field, 秒 in the unit list, start. The timer window shows; a
# second opening's "&3分" asks the two-line question, and No keeps the
# running countdown, which ends after 90 seconds with "90秒 過ぎました。"
# (the clock is moved on to its last seconds rather than waited for). The
# stored options then carry the seconds unit.
set -uo pipefail
source "$(dirname "$0")/check_common.sh"

dialog_title='^マルボリン - タイマー設定$'

launched=$(date +%s%3N)
start_clock "2026-01-05 10:00:00"
clock=$(wait_clock) || { problem "no clock window"; cat "$work/clock.log"; exit 1; }
menu_key "$clock" t
dialog=$(wait_window "$dialog_title" 20) || { problem "the timer dialog did not open"; exit 1; }
take_focus "$dialog" || problem "the timer dialog did not take the focus"
xdotool key ctrl+a
xdotool type --delay 40 "90"
for k in Tab Home Return; do xdotool key "$k"; sleep 0.15; done
started=$(date +%s%3N)
wait_no_window "$dialog_title" 10 || problem "the start did not close the dialog"
wait_window '^マルボリン タイマー$' 20 >/dev/null || problem "no timer window"

# 3 minutes while the countdown runs: the question, answered No.
menu_key "$clock" t
if dialog=$(wait_window "$dialog_title" 20); then
    take_focus "$dialog" || problem "the timer dialog did not take the focus"
    xdotool key alt+3
    question=""
    for _ in $(seq 50); do
        question=$(windows_of '^マルボリン$' | grep -v "^$clock\$" | head -1)
        [ -n "$question" ] && break
        sleep 0.2
    done
    if [ -n "$question" ]; then
        text=$(message_text "$question")
        case "$text" in
        *$'タイマーが既に起動しています。\n3分タイマーを起動しますか？'*) ;;
        *) problem "question text: '$text'" ;;
        esac
        press_key "$question" Escape
        for _ in $(seq 100); do
            [ -z "$(windows_of '^マルボリン$' | grep -vx "$clock")" ] && break
            sleep 0.1
        done
    else
        problem "no question before replacing the countdown"
    fi
    windows_of "$dialog_title" >/dev/null && { focus "$dialog"; xdotool key Escape; }
    wait_no_window "$dialog_title" 10 || problem "the timer dialog stayed open"
else
    problem "the timer dialog did not open a second time"
fi

# The clock, which started at 10:00:00 no earlier than the launch, showed at
# most `begun` milliseconds past 10:00:00 when the countdown started; it moves
# on to 84 s and more past that, so that the countdown ends within seconds.
[ -z "$(windows_of '^マルボリン・タイマー$')" ] || problem "the countdown ended before the clock moved on"
begun=$((started - launched))
skip_s=$(((begun + 999) / 1000 + 84))
skip_clock "$(date -d "2026-01-05 10:00:00 $skip_s seconds" '+%F %T')"
skipped=$(date +%s%3N)
# The 90-second countdown ends with its message, not a 3-minute one.
if id=$(wait_window '^マルボリン・タイマー$' 40); then
    # Clock seconds since the countdown started, at least.
    took=$(((skip_s * 1000 - begun + $(date +%s%3N) - skipped) / 1000))
    [ "$took" -ge 85 ] || problem "the countdown ended after $took s"
    text=$(message_text "$id")
    case "$text" in *'90秒 過ぎました。'*) ;; *) problem "end message: '$text'" ;; esac
else
    problem "the countdown did not end"
fi
stop_clock
flag=$(run_tool --export-registry | tr -d '\r' | grep -m1 '^"TimerFlag"=dword:' | sed 's/.*dword://')
[ -n "$flag" ] && [ $((0x$flag & 0xF0)) = $((0x10)) ] || problem "TimerFlag is '$flag', not in seconds"
exit $fail
