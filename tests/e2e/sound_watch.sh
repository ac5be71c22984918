# A sound server of the test's own and a watch of the streams that start on
# it (sourced by the tests that count or time the clock's sounds). Every
# stream on the server is the test's clock's, so the watch needs no look-up
# of the process behind a stream (a short sound has ended before a look-up
# on a busy machine comes round to it); and it stamps each stream with the
# shell's own clock as the server's event arrives, so that a busy machine
# delays the stamps very little.

# private_sound_server DIR: starts a server with a null sink and its socket
# in DIR and points PULSE_SERVER at it (for the clock started after it).
# False when the server does not answer within 30 s.
private_sound_server() {
    local dir=$1 i
    mkdir -p "$dir/run"
    chmod 700 "$dir/run"
    # Its own runtime folder and no session bus: the run's shared server keeps its
    # pid file in the usual folder and holds the sound server's name on the bus.
    XDG_RUNTIME_DIR="$dir/run" DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit --log-target=stderr \
        -n --load="module-native-protocol-unix auth-anonymous=1 socket=$dir/pulse.sock" \
        --load="module-null-sink sink_name=marvolin_test" --load="module-always-sink" >"$dir/pulse.log" 2>&1 &
    private_sound_pid=$!
    export PULSE_SERVER="unix:$dir/pulse.sock"
    for i in $(seq 300); do
        if timeout 5 pactl info >/dev/null 2>&1; then
            timeout 10 pactl set-default-sink marvolin_test >/dev/null 2>&1
            return 0
        fi
        kill -0 "$private_sound_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$dir/pulse.log" >&2
    return 1
}

stop_private_sound_server() {
    [ -n "${private_sound_pid:-}" ] || return 0
    kill "$private_sound_pid" 2>/dev/null
    wait "$private_sound_pid" 2>/dev/null
    private_sound_pid=""
    return 0
}

# watch_streams FILE: records every new stream on the server into FILE, one
# line "<seconds since 1970 with fractions> <stream number>" each, until
# stop_stream_watch. Returns once the watch receives the server's events
# (up to 20 s), so that no stream started after it is missed.
watch_streams() {
    local out=$1 ready="$1.watching" i
    : >"$out"
    rm -f "$ready"
    (
        pactl subscribe 2>/dev/null | while IFS= read -r line; do
            case "$line" in
            *"'new' on sink-input #"*) echo "$EPOCHREALTIME ${line##*#}" >>"$out" ;;
            *" on client #"*) [ -e "$ready" ] || : >"$ready" ;;
            esac
        done
    ) &
    stream_watch_pid=$!
    # Every connection of a client is an event: the first one the watch sees
    # tells that it is subscribed.
    for i in $(seq 100); do
        timeout 5 pactl info >/dev/null 2>&1
        [ -e "$ready" ] && return 0
        sleep 0.2
    done
    return 1
}

stop_stream_watch() {
    [ -n "${stream_watch_pid:-}" ] || return 0
    pkill -P "$stream_watch_pid" 2>/dev/null
    kill "$stream_watch_pid" 2>/dev/null
    wait "$stream_watch_pid" 2>/dev/null
    stream_watch_pid=""
    return 0
}

# sound_starts FILE: the start times of the sounds recorded so far. A stream
# that follows the one before within a quarter of a second is the same sound
# moved to another stream (the sound system may reopen its output while a new
# player starts).
sound_starts() {
    awk '{ if (last == "" || $1 - last > 0.25) print $1; last = $1 }' "$1"
}

# wait_sounds FILE N SECONDS: waits until at least N sounds are recorded.
wait_sounds() {
    local i
    for i in $(seq $(($3 * 10))); do
        [ "$(sound_starts "$1" | wc -l)" -ge "$2" ] && return 0
        sleep 0.1
    done
    return 1
}
