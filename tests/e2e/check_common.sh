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
own_services=0
if [ -z "${MARVOLIN_TEST_RUNTIME:-}" ] || [ -z "${DISPLAY:-}" ]; then
    # shellcheck source=/dev/null
    source "$src/tools/test_services.sh"
    start_test_services
    own_services=1
fi
cleanup() {
    [ -n "$clock_pid" ] && kill "$clock_pid" 2>/dev/null
    [ -n "$clock_pid" ] && wait "$clock_pid" 2>/dev/null
    rm -rf "$work"
    [ "$own_services" = 1 ] && stop_test_services
    return 0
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
