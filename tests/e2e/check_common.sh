# Shared steps of the alarm-and-timer end-to-end checks (sourced): a profile
# with alarms imported from a registry file, the clock started at a chosen
# time, and waiting for windows, streams and recorded service calls.
bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
src=${MARVOLIN_SOURCE_DIR:?MARVOLIN_SOURCE_DIR is not set}
work=$(mktemp -d)
clock_pid=""
fail=0
problem() { echo "FAIL: $*"; fail=1; }
export TZ=Asia/Tokyo

# The services of test.sh (X server, sound server, private bus with the
# recording stand-ins); started here when the script runs on its own.
# shellcheck source=/dev/null
source "$src/tools/test_services.sh"  # its helpers; the services only when missing
own_services=0
if [ -z "${MARVOLIN_TEST_RUNTIME:-}" ] || [ -z "${DISPLAY:-}" ]; then
    start_test_services
    own_services=1
fi
bus_pid=""
standins_pid=""
cleanup() {
    [ -n "$clock_pid" ] && kill "$clock_pid" 2>/dev/null
    [ -n "$clock_pid" ] && wait "$clock_pid" 2>/dev/null
    [ -n "$standins_pid" ] && kill "$standins_pid" 2>/dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    rm -rf "$work"
    [ "$own_services" = 1 ] && stop_test_services
    return 0
}

# A session bus of this script alone with the recording stand-ins, so that
# the calls it looks for are its own clock's, whatever other tests run beside it.
private_standins() {
    eval "$(dbus-launch --sh-syntax)"
    bus_pid=$DBUS_SESSION_BUS_PID
    export DBUS_SESSION_BUS_ADDRESS MARVOLIN_LOGIN1_BUS=session
    export MARVOLIN_STANDIN_LOG="$work/dbus_calls.log"
    : >"$MARVOLIN_STANDIN_LOG"
    /usr/bin/python3 "$src/tools/dbus_standins.py" >"$work/standins.log" 2>&1 &
    standins_pid=$!
    local i
    for i in $(seq 100); do marvolin_standins_ready && return 0; sleep 0.1; done
    return 1
}
trap cleanup EXIT

key='HKEY_CURRENT_USER\Software\Dornwerk\Marvolin\Alarm'
# Writes a registry file with alarm 1 given as value lines and imports it.
import_alarm() {
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n"AlarmNumber"=dword:00000002\r\n' "$key"
        printf '\r\n[%s\\01]\r\n' "$key"
        for v in "$@"; do printf '%s\r\n' "$v"; done
    } >"$work/alarm.reg"
    "$bin" --profile "$work/profile" --import-registry "$work/alarm.reg" >/dev/null || problem "import failed"
}

start_clock() {  # $1 = the clock time "YYYY-MM-DD HH:MM:SS", then more arguments
    local at=$1
    shift
    "$bin" --profile "$work/profile" --at "$at" "$@" >"$work/clock.log" 2>&1 &
    clock_pid=$!
}

# Waits up to $2 seconds for a window whose name contains $1; prints its id.
wait_window() {
    local i
    for i in $(seq $(($2 * 5))); do
        local id
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}

# The text of a message window, copied with Ctrl+C.
message_text() {
    xdotool key --window "$1" ctrl+c
    sleep 0.5
    /usr/bin/python3 "$src/tests/e2e/app_clipboard.py" 2>/dev/null
}

# Waits up to $2 seconds for a recorded D-Bus call matching $1.
wait_call() {
    local i
    for i in $(seq $(($2 * 5))); do
        marvolin_dbus_calls | grep -q "$1" && return 0
        sleep 0.2
    done
    return 1
}

# Minutes since 1970 of a wall-clock time, as the store's AlarmNext word.
next_word() { printf '%08x' $(($(date -u -d "$1" +%s) / 60)); }
