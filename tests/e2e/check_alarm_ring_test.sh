#!/usr/bin/env bash
# A daily alarm one minute ahead rings at its minute: its message window
# "マルボリン・アラーム" shows the message, its sound plays on the sound server,
# and its next ring in the store moves to the next day.
set -uo pipefail
source "$(dirname "$0")/check_common.sh"

timeout 30 sox -n -r 44100 -c 2 "$work/wake.wav" synth 6 sine 440 vol 0.3 2>/dev/null || problem "sox could not make a sound"
import_alarm '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000002' '"AlarmTime"="1/1,10:1,0"' \
    '"AlarmMES"="起きて"' "\"AlarmFile\"=\"$work/wake.wav\""

start_before "2026-01-05 10:01"
if id=$(wait_window '^マルボリン・アラーム$' 30); then
    # A stream of this clock's own (other tests may play beside it); the
    # sound is started before the message, but the sound server may list it
    # a moment after the window shows.
    played=0
    for _ in $(seq 50); do
        timeout 5 pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$clock_pid\"" && { played=1; break; }
        sleep 0.2
    done
    [ "$played" = 1 ] || problem "no stream of the clock on the sound server"
    text=$(message_text "$id")
    [ "$text" = $'マルボリン・アラーム\n午前10時01分 です。\n起きて' ] || problem "message text: '$text'"
    run_tool --export-registry "$work/after.reg" >/dev/null
    want=$(next_word "2026-01-06 10:01")
    tr -d '\r' <"$work/after.reg" | grep -qi "\"AlarmNext\"=dword:$want" ||
        problem "AlarmNext is not the next day ($want)"
else
    problem "no alarm window"
    cat "$work/clock.log"
fi
exit $fail
