#!/usr/bin/env bash
# The time signal at a full hour: with pattern 1 ("時間の数鳴らす [AAA...]")
# the clock at 3:00 plays sound A three times, one
# sound a second, each a new stream of the clock on the sound server; an
# alarm due at 3:00 waits until the chimes have run down.
set -uo pipefail
bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
src=${MARVOLIN_SOURCE_DIR:?MARVOLIN_SOURCE_DIR is not set}
# shellcheck source=../../tools/test_services.sh
source "$src/tools/test_services.sh"
# shellcheck source=sound_watch.sh
source "$src/tests/e2e/sound_watch.sh"
own_services=0
if [ -z "${MARVOLIN_TEST_RUNTIME:-}" ] || [ -z "${DISPLAY:-}" ]; then
    start_test_services
    own_services=1
fi
work=$(mktemp -d)
clock_pid=""
fail=0
problem() { echo "FAIL: $*"; fail=1; }
cleanup() {
    stop_stream_watch
    if [ -n "$clock_pid" ] && kill "$clock_pid" 2>/dev/null; then
        # A clock that does not end on its own is not allowed to hang the run.
        for _ in $(seq 50); do kill -0 "$clock_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$clock_pid" 2>/dev/null
        wait "$clock_pid" 2>/dev/null
    fi
    stop_private_sound_server
    marvolin_stop_private_display
    rm -rf "$work"
    [ "$own_services" = 1 ] && stop_test_services
    return 0
}
trap cleanup EXIT
# The clock's windows on an X server of this test's own, its sounds on a
# sound server of its own.
marvolin_private_display "$work/xvfb.log" || { echo "FAIL: no private X server"; exit 1; }
private_sound_server "$work/sound" || { echo "FAIL: no private sound server"; exit 1; }

timeout 30 sox -n -r 44100 -c 2 "$work/chime.wav" synth 0.7 sine 660 vol 0.3 2>/dev/null || problem "sox could not make a sound"
key='HKEY_CURRENT_USER\Software\Dornwerk\Marvolin'
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[%s\\Signal]\r\n"SignalON"=dword:00000001\r\n"SignalN"=dword:00000001\r\n' "$key"
    printf '"SignalON30"=dword:00000000\r\n"SignalWAV"="%s"\r\n' "$work/chime.wav"
    # An alarm at 3:00 with a message only (its file stored empty): it must wait for the chimes.
    printf '\r\n[%s\\Alarm]\r\n"AlarmNumber"=dword:00000002\r\n' "$key"
    printf '\r\n[%s\\Alarm\\01]\r\n"AlarmON"=dword:00000001\r\n"AlarmType"=dword:00000002\r\n' "$key"
    printf '"AlarmTime"="1/1,3:0,0"\r\n"AlarmMES"="three"\r\n"AlarmFile"=""\r\n'
} >"$work/signal.reg"
timeout 60 "$bin" --profile "$work/profile" --import-registry "$work/signal.reg" >/dev/null || problem "import failed"

watch_streams "$work/streams" || problem "the stream watch did not start"
# Started half a minute before the hour and, once its window is up, moved on
# to a second before it (the clock's skip hook): the hour comes at once,
# however long the start took.
export MARVOLIN_TEST_CLOCK_SKIP="$work/clock_skip"
"$bin" --profile "$work/profile" --at "2026-01-05 02:59:30" >"$work/clock.log" 2>&1 &
clock_pid=$!
for _ in $(seq 600); do
    kill -0 "$clock_pid" 2>/dev/null || break
    timeout 10 xdotool search --all --onlyvisible --pid "$clock_pid" --name '^マルボリン$' >/dev/null 2>&1 && break
    sleep 0.1
done
echo "2026-01-05 02:59:59" >"$MARVOLIN_TEST_CLOCK_SKIP"
kill -USR1 "$clock_pid" 2>/dev/null || problem "the clock ended before its window showed"

# The start times of the clock's chimes.
chime_starts() { sound_starts "$work/streams"; }

# Until the alarm has rung after three chimes, or for a minute at most (a
# busy machine may start the clock late); the clock ending stops the wait.
alarm_seen=""
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$clock_pid" 2>/dev/null; do
    if [ -z "$alarm_seen" ] && timeout 10 xdotool search --all --onlyvisible --pid "$clock_pid" --name '^マルボリン・アラーム$' >/dev/null 2>&1; then
        alarm_seen=$(date +%s.%N)
    fi
    [ -n "$alarm_seen" ] && [ "$(chime_starts | wc -l)" -ge 3 ] && break
    sleep 0.1
done
kill -0 "$clock_pid" 2>/dev/null || problem "the clock ended"
sleep 1.5
stop_stream_watch

mapfile -t chimes < <(chime_starts)
if [ "${#chimes[@]}" -ne 3 ]; then
    problem "expected 3 chimes of the clock, saw ${#chimes[@]}"
    cat "$work/streams" "$work/clock.log"
else
    # One a second: the three fall within about two seconds, each apart
    # from the one before.
    span=$(awk -v a="${chimes[0]}" -v b="${chimes[2]}" 'BEGIN { print (b - a) }')
    awk -v s="$span" 'BEGIN { exit !(s > 1.4 && s < 3.0) }' || problem "the three chimes span ${span}s, not about 2s"
    for i in 1 2; do
        gap=$(awk -v a="${chimes[$((i - 1))]}" -v b="${chimes[$i]}" 'BEGIN { print (b - a) }')
        awk -v g="$gap" 'BEGIN { exit !(g > 0.5) }' || problem "chimes $i and $((i + 1)) only ${gap}s apart"
    done
    if [ -z "$alarm_seen" ]; then
        problem "the alarm at 3:00 did not ring"
    else
        awk -v a="$alarm_seen" -v c="${chimes[2]}" 'BEGIN { exit !(a > c) }' ||
            problem "the alarm rang at $alarm_seen, before the chimes had run down (${chimes[*]})"
    fi
fi
exit $fail
