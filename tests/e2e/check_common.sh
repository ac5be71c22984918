# Shared steps of the alarm-and-timer end-to-end checks (sourced): a profile
# with alarms imported from a registry file, the clock started at a chosen
# time, and waiting for windows, streams and recorded service calls.
#
# Every wait here is bounded and every run of the program is under `timeout`,
# so that a clock that hangs or a window that never comes fails the check in
# seconds. The checks run beside many others: windows are looked for on an X
# server of the check's own and only among its own clock's windows, and
# message texts are read through that server's clipboard.
bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
src=${MARVOLIN_SOURCE_DIR:?MARVOLIN_SOURCE_DIR is not set}
work=$(mktemp -d)
clock_pid=""
fail=0
problem() { echo "FAIL: $*"; fail=1; }
export TZ=Asia/Tokyo

# The services of test.sh (sound server, private bus with the recording
# stand-ins); started here when the script runs on its own.
# shellcheck source=/dev/null
source "$src/tools/test_services.sh"  # its helpers; the services only when missing
own_services=0
if [ -z "${MARVOLIN_TEST_RUNTIME:-}" ] || [ -z "${DISPLAY:-}" ]; then
    start_test_services
    own_services=1
fi
bus_pid=""
standins_pid=""
# Ends a process of this script: politely, then for good after 5 s.
end_process() {
    kill "$1" 2>/dev/null || return 0
    local i
    for i in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 0
}
cleanup() {
    [ -n "$clock_pid" ] && end_process "$clock_pid"
    [ -n "$standins_pid" ] && kill "$standins_pid" 2>/dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    marvolin_stop_private_display
    rm -rf "$work"
    [ "$own_services" = 1 ] && stop_test_services
    return 0
}
trap cleanup EXIT

# The X server of this check.
marvolin_private_display "$work/xvfb.log" || { echo "FAIL: no private X server"; cat "$work/xvfb.log"; exit 1; }

# A session bus of this script alone with the recording stand-ins, so that
# the calls it looks for are its own clock's, whatever other tests run beside it.
private_standins() {
    eval "$(timeout 20 dbus-launch --sh-syntax)"
    bus_pid=$DBUS_SESSION_BUS_PID
    export DBUS_SESSION_BUS_ADDRESS MARVOLIN_LOGIN1_BUS=session
    export MARVOLIN_STANDIN_LOG="$work/dbus_calls.log"
    : >"$MARVOLIN_STANDIN_LOG"
    /usr/bin/python3 "$src/tools/dbus_standins.py" >"$work/standins.log" 2>&1 &
    standins_pid=$!
    local i
    for i in $(seq 300); do marvolin_standins_ready && return 0; sleep 0.1; done
    return 1
}

# The program's tools (import, export) on the check's profile, bounded.
run_tool() { timeout 60 "$bin" --profile "$work/profile" "$@"; }

key='HKEY_CURRENT_USER\Software\Dornwerk\Marvolin\Alarm'
# Writes a registry file with alarm 1 given as value lines and imports it.
import_alarm() {
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n"AlarmNumber"=dword:00000002\r\n' "$key"
        printf '\r\n[%s\\01]\r\n' "$key"
        for v in "$@"; do printf '%s\r\n' "$v"; done
    } >"$work/alarm.reg"
    run_tool --import-registry "$work/alarm.reg" >/dev/null || problem "import failed"
}

start_clock() {  # $1 = the clock time "YYYY-MM-DD HH:MM:SS", then more arguments
    local at=$1
    shift
    "$bin" --profile "$work/profile" --at "$at" "$@" >"$work/clock.log" 2>&1 &
    clock_pid=$!
}

# skip_clock "YYYY-MM-DD HH:MM:SS": moves the running clock (started with
# --at, its window up) forward to that time, from where it runs on, so that a
# ring or the end of a countdown comes without waiting for it in real time.
export MARVOLIN_TEST_CLOCK_SKIP="$work/clock_skip"
skip_clock() {
    printf '%s\n' "$1" >"$MARVOLIN_TEST_CLOCK_SKIP"
    kill -USR1 "$clock_pid"
}

# next_second: moves the running clock on to the start of its next second,
# whose tick (the minute's alarm check with it) comes at once.
next_second() {
    printf 'next second\n' >"$MARVOLIN_TEST_CLOCK_SKIP"
    kill -USR1 "$clock_pid"
}
# skip_taken: waits (up to 10 s) until the clock has read the last request
# of skip_clock or next_second (it removes the file then).
skip_taken() {
    for _ in $(seq 200); do
        [ -e "$MARVOLIN_TEST_CLOCK_SKIP" ] || return 0
        kill -0 "$clock_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}
# start_at "YYYY-MM-DD HH:MM" [ARGS...]: as start_before, then on to the
# minute itself at once: its alarms ring without a real second's wait.
start_at() {
    start_before "$@" && skip_taken && next_second
}

# start_before "YYYY-MM-DD HH:MM" [ARGS...]: starts the clock half a minute
# ahead of that minute and, once its window is up, moves it on to a second
# before it: what happens at the minute comes at once, however long the
# start took, rather than after a wait in real time.
start_before() {
    local minute=$1
    shift
    start_clock "$(date -d "$minute 30 seconds ago" '+%F %T')" "$@"
    wait_clock >/dev/null || return 1
    skip_clock "$(date -d "$minute 1 second ago" '+%F %T')"
}

# Ends the clock started last (SIGTERM, then SIGKILL after 5 s).
stop_clock() {
    [ -n "$clock_pid" ] && end_process "$clock_pid"
    clock_pid=""
}

# The visible windows of process $2 (default: the clock) whose name matches
# the regular expression $1.
windows_of() {
    timeout 10 xdotool search --all --onlyvisible --pid "${2:-$clock_pid}" --name "$1" 2>/dev/null
}

# Waits up to $2 seconds for a window of the clock whose name matches $1 and
# prints its id. Gives up at once when the clock has ended.
wait_window() {
    local i id
    for i in $(seq $(($2 * 5))); do
        id=$(windows_of "$1" | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$clock_pid" 2>/dev/null || { echo "the clock (process $clock_pid) has ended" >&2; return 1; }
        sleep 0.2
    done
    return 1
}

# Waits up to $2 seconds until no window of the clock matches $1.
wait_no_window() {
    local i
    for i in $(seq $(($2 * 5))); do
        [ -z "$(windows_of "$1")" ] && return 0
        sleep 0.2
    done
    return 1
}

# The clock's own window, once it has been mapped (up to 60 s on a busy machine).
wait_clock() { wait_window '^マルボリン$' 60; }

# press_key WINDOW KEY: gives the window the focus and presses the key through
# the X server's test input. A key sent to the window itself (--window) loses
# its release when the press closes the window: the server then holds the key
# down and repeats it into whatever window comes next.
press_key() {
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null
    timeout 10 xdotool key "$2" 2>/dev/null
}

# The text of a message window, copied with Ctrl+C: the clipboard of the
# check's X server is empty until the window has taken the key, which is
# sent again until the text is there (up to about 10 s).
message_text() {
    local i text
    for i in $(seq 10); do
        press_key "$1" ctrl+c
        for _ in 1 2 3 4 5; do
            text=$(timeout 10 /usr/bin/python3 "$src/tests/e2e/app_clipboard.py" 2>/dev/null) && [ -n "$text" ] &&
                { printf '%s\n' "$text"; return 0; }
            sleep 0.1
        done
    done
    return 1
}

# expect_message TITLE SECONDS TEXT MISSING: waits for the message window
# titled TITLE (a pattern) and checks its whole text; without the window,
# MISSING is the problem told and the clock's log is shown.
expect_message() {
    local id text
    if id=$(wait_window "$1" "$2"); then
        text=$(message_text "$id")
        [ "$text" = "$3" ] || problem "message text: '$text'"
    else
        problem "$4"
        cat "$work/clock.log"
    fi
}

# calls_settled: a round trip through the clock's event loop (a call of its
# bus service) and then through the stand-ins: every call that the clock made
# before it answered is in the stand-ins' log afterwards, so that a call that
# must not have been made can be looked for without waiting.
calls_settled() {
    timeout 20 gdbus call --session --dest jp.dornwerk.Marvolin --object-path /jp/dornwerk/Marvolin \
        --method jp.dornwerk.Marvolin1.ProfileFolder >/dev/null 2>&1 || return 1
    timeout 20 dbus-send --session --print-reply --reply-timeout=10000 --dest=org.marvolin.TestStandins \
        /org/marvolin/TestStandins org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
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

# menu_key WINDOW KEY: opens the clock's pop-up menu and, once it is mapped,
# presses the key of an item.
menu_key() {
    open_menu "$1" || problem "the clock's menu did not open"
    xdotool key "$2"
}
# focus WINDOW: makes the window the active one, for keys typed next.
focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true; sleep 0.3; }

# Conditions to wait on instead of fixed pauses, each bounded.
# mapped_count [PID]: how many windows of the process (default: the clock)
# are mapped, its pop-up menus included.
mapped_count() { timeout 10 xdotool search --all --onlyvisible --pid "${1:-$clock_pid}" --class . 2>/dev/null | wc -l; }
# wait_mapped_more N SECONDS [PID]: until more than N windows of the process
# are mapped, as once a pop-up menu has opened.
wait_mapped_more() {
    for _ in $(seq $(($2 * 20))); do
        [ "$(mapped_count "${3:-}")" -gt "$1" ] && return 0
        sleep 0.05
    done
    return 1
}
# open_menu WINDOW [PID]: a right click on the window's middle, sent again
# (a little aside, so that two clicks make no double click) until the menu
# is mapped; then its keys can be typed at once.
open_menu() {
    local shown try
    shown=$(mapped_count "${2:-}")
    for try in 0 1 2; do
        eval "$(xdotool getwindowgeometry --shell "$1")"
        xdotool mousemove $((X + WIDTH / 2 + try * 20)) $((Y + HEIGHT / 2)) click 3
        wait_mapped_more "$shown" 3 "${2:-}" && return 0
    done
    return 1
}
# take_focus WINDOW: makes the window the active one and waits until it has
# the keyboard focus, for keys typed next.
take_focus() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true
    for _ in $(seq 100); do
        [ "$(timeout 10 xdotool getwindowfocus -f 2>/dev/null)" = "$1" ] && return 0
        sleep 0.05
    done
    return 1
}
