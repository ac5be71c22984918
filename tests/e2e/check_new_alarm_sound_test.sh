#!/usr/bin/env bash
# An alarm whose file was never chosen rings with the desktop's alarm sound:
# its stream plays on the sound server, and goes on after the sound's own
# length (played until stopped). The sound is found through XDG_DATA_DIRS,
# here a folder of the test's own with an Ogg tone in the theme's place. An alarm
# whose file is gone says so in a message window of its own.
set -uo pipefail
source "$(dirname "$0")/check_common.sh"

stereo="$work/share/sounds/freedesktop/stereo"
mkdir -p "$stereo"
timeout 30 sox -n -r 44100 -c 2 -t ogg "$stereo/alarm-clock-elapsed.oga" synth 1 sine 880 vol 0.3 2>/dev/null ||
    problem "sox could not make a sound"
export XDG_DATA_DIRS="$work/share"
import_alarm '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000002' '"AlarmTime"="1/1,10:1,0"' '"AlarmMES"="新しいアラーム"'

start_before "2026-01-05 10:01"
if wait_window '^マルボリン・アラーム$' 30 >/dev/null; then
    streams=0
    for _ in $(seq 100); do
        streams=$(timeout 5 pactl list sink-inputs 2>/dev/null | grep -c "application.process.id = \"$clock_pid\"")
        [ "$streams" -gt 0 ] && break
        sleep 0.2
    done
    [ "$streams" -gt 0 ] || problem "no stream of the clock on the sound server"
    # The one-second tone repeats: a stream of the clock comes again (or is
    # still there) once three times the sound's length have passed.
    sleep 3
    again=0
    for _ in $(seq 25); do
        timeout 5 pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$clock_pid\"" && { again=1; break; }
        sleep 0.2
    done
    [ "$again" = 1 ] || problem "the sound stopped instead of repeating"
else
    problem "no alarm window"
    cat "$work/clock.log"
fi
stop_clock

# The same alarm with a file that is gone and its own message turned off: the
# one window that comes says what could not be played and why.
import_alarm '"AlarmON"=dword:00000009' "\"AlarmFile\"=\"$work/gone.wav\"" '"AlarmNext"=dword:00000000' \
    '"AlarmNext2"=dword:00000000'
start_before "2026-01-05 10:01"
if id=$(wait_window '^マルボリン・アラーム$' 30); then
    text=$(message_text "$id")
    case "$text" in
    *"「$work/gone.wav」を再生または開くことができませんでした。"$'\n'"ファイルが見つかりません。"*) ;;
    *) problem "message about the missing file: '$text'" ;;
    esac
else
    problem "no message about the missing file"
    cat "$work/clock.log"
fi
exit $fail
