#!/usr/bin/env bash
# Suspend and resume as the login manager announces them (PrepareForSleep):
# going to sleep plays the stand-by sound and stops the tick; waking up plays
# the resume sound about 4.5 s later and the clock goes on. The login manager
# is a stand-in on a bus of this test's own, the sounds go to a sound server
# of its own.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"
source "$(dirname "$0")/sound_watch.sh"
trap 'stop_stream_watch; cleanup; stop_private_sound_server' EXIT

sox -n -r 44100 -c 2 "$work/standby.wav" synth 0.3 sine 440 vol 0.2 2>/dev/null || problem "sox failed"
sox -n -r 44100 -c 2 "$work/resume.wav" synth 0.3 sine 880 vol 0.2 2>/dev/null || problem "sox failed"
profile="$work/sleep"
import_values "$profile" "\"FuncWav3\"=\"$work/standby.wav\"" "\"FuncWav4\"=\"$work/resume.wav\""

# A bus of our own with the stand-in login manager on it.
eval "$(dbus-launch --sh-syntax | sed 's/DBUS_SESSION_BUS_PID/sleep_bus_pid/g')"
pids+=("$sleep_bus_pid")
export MARVOLIN_LOGIN1_BUS=session
coproc STANDIN { /usr/bin/python3 "$(dirname "$0")/app_sleep_standin.py" 2>"$work/standin.err"; }
pids+=("$STANDIN_PID")
read -r -t 10 -u "${STANDIN[0]}" ready || problem "the stand-in login manager did not start: $(cat "$work/standin.err")"

private_sound_server "$work/sound" || problem "no private sound server"
watch_streams "$work/streams" || problem "the stream watch did not start"
clock_start "$profile"
pid=$clock_pid
wait_for_window "$pid" >/dev/null || problem "no clock window"
# The clock takes its name on the bus once its first frame is out and it
# listens to the login manager: from then on it hears the sleep.
for _ in $(seq 200); do
    timeout 10 dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:jp.dornwerk.Marvolin 2>/dev/null | grep -q "boolean true" && break
    sleep 0.05
done
sounds() { sound_starts "$work/streams"; }
before=$(sounds | wc -l)

echo sleep >&"${STANDIN[1]}"; read -r -t 5 -u "${STANDIN[0]}" _
# The stand-by sound, however slowly a busy machine starts it; then a moment
# for a second sound that must not come.
wait_sounds "$work/streams" $((before + 1)) 20
sleep 1
after_sleep=$(sounds | wc -l)
[ "$after_sleep" = $((before + 1)) ] || problem "going to sleep played $((after_sleep - before)) sounds, expected the stand-by sound"

woke=$EPOCHREALTIME
echo wake >&"${STANDIN[1]}"; read -r -t 5 -u "${STANDIN[0]}" _
wait_sounds "$work/streams" $((after_sleep + 1)) 20
sleep 1
stop_stream_watch
mapfile -t all < <(sounds)
[ "${#all[@]}" = $((before + 2)) ] || problem "expected the resume sound after waking, saw $(( ${#all[@]} - after_sleep )) sounds"
if [ "${#all[@]}" -ge $((before + 2)) ]; then
    delay=$(awk -v a="$woke" -v b="${all[$((before + 1))]}" 'BEGIN { print b - a }')
    awk -v d="$delay" 'BEGIN { exit !(d > 3.5 && d < 6.5) }' || problem "the resume sound came ${delay}s after waking, not about 4.5s"
fi
kill -0 "$pid" 2>/dev/null || problem "the clock died"
kill -TERM "$pid"
wait_exit "$pid"
[ "$status" = 0 ] || problem "clock ended with $status"

[ "$fail" = 0 ] && echo "app sleep: ok" || { cat "$work/clock.log" "$work/streams"; exit 1; }
