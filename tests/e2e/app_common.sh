# Helpers of the clock's end-to-end tests (sourced). Starts the test services
# when the caller has not (a run outside test.sh), and always an X server of
# the test's own: these tests move the pointer and look at the screen, which
# other tests running at the same time must not disturb. Offers starting the
# clock, finding its windows and reading the store.
bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
src=${MARVOLIN_SOURCE_DIR:?MARVOLIN_SOURCE_DIR is not set}
# shellcheck source=../../tools/test_services.sh
source "$src/tools/test_services.sh"
own_services=0
if [ -z "${DISPLAY:-}" ] || [ -z "${MARVOLIN_TEST_RUNTIME:-}" ]; then
    start_test_services
    own_services=1
fi
work=$(mktemp -d)
pids=()
# A private display; Xvfb picks a free number itself and reports it.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
own_xvfb=$!
read -r -t 10 -u "$displayfd" own_display || { echo "FAIL: no private X server"; exit 1; }
export DISPLAY=":$own_display"
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    kill "$own_xvfb" 2>/dev/null || true
    rm -rf "$work"
    [ "$own_services" = 1 ] && stop_test_services
    return 0
}
trap cleanup EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

# clock_start PROFILE [ARGS...]: starts a clock in the background; sets $clock_pid.
clock_start() {
    local profile=$1; shift
    "$bin" --profile "$profile" "$@" >>"$work/clock.log" 2>&1 &
    clock_pid=$!
    pids+=("$clock_pid")
}
# clock_windows PID: the ids of the mapped windows titled "マルボリン" of that process.
clock_windows() {
    xdotool search --all --onlyvisible --pid "$1" --name '^マルボリン$' 2>/dev/null || true
}
# wait_for_window PID: waits up to 10 s for the clock's window; prints its id.
wait_for_window() {
    local i w
    for i in $(seq 100); do
        w=$(clock_windows "$1" | head -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}
# stored PROFILE NAME: the stored line of a value, as --export-registry writes it.
stored() { "$bin" --profile "$1" --export-registry | tr -d '\r' | grep -m1 "^\"$2\"=" || true; }
# import PROFILE LINES...: stores values in the program's key.
import_values() {
    local profile=$1; shift
    { printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\r\n'
      printf '%s\r\n' "$@"; } >"$work/import.reg"
    "$bin" --profile "$profile" --import-registry "$work/import.reg" >/dev/null
}
# wait_exit PID [SECONDS]: waits for the process to end; sets $status to its
# exit status, or "timeout".
wait_exit() {
    local i limit=${2:-10}
    status=timeout
    for i in $(seq $((limit * 10))); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            status=$?
            return 0
        fi
        sleep 0.1
    done
}
# menu_exit WINDOW: chooses "終了(&X)" in the clock's pop-up menu.
menu_exit() {
    local geo x y
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
    sleep 0.5
    xdotool key x
}
