#!/usr/bin/env bash
# A clock faded away by the mouse approach comes back when the program is
# started a second time and when its tray entry is clicked: it takes the
# mouse again at once, though the pointer has not moved off it.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

# A bus of this test's own with a tray watcher, so that the clock makes its entry.
marvolin_desktop_standins "$work/desktop.log" || { echo "FAIL: the stand-ins did not start"; exit 1; }
trap 'marvolin_stop_desktop_standins; cleanup' EXIT

profile="$work/faded"
import_values "$profile" '"MouseHide"=dword:00000001' '"Flicker"=dword:00000000'
clock_start "$profile"
pid=$clock_pid
win=$(wait_for_window "$pid") || problem "no clock window"
if [ -n "${win:-}" ]; then
    # The window under the pointer, without moving it.
    here() { eval "$(xdotool getmouselocation --shell)"; echo "$WINDOW"; }
    # Fades the clock with the pointer, runs $1, and sees whether it came back.
    fade_then() {
        xdotool mousemove 900 900
        sleep 1.2
        xdotool mousemove 320 195; sleep 0.05; xdotool mousemove 325 200
        local faded=0 back=0
        for _ in $(seq 25); do [ "$(here)" != "$win" ] && { faded=1; break; }; sleep 0.2; done
        [ "$faded" = 1 ] || { problem "the clock did not fade as the pointer came onto it"; return; }
        "$@" || problem "$* failed"
        for _ in $(seq 25); do [ "$(here)" = "$win" ] && { back=1; break; }; sleep 0.2; done
        [ "$back" = 1 ] || problem "$* did not bring the faded clock back"
    }
    fade_then timeout 30 "$bin" --profile "$profile"
    for _ in $(seq 50); do grep -q '^RegisterStatusNotifierItem ' "$MARVOLIN_DESKTOP_LOG" && break; sleep 0.2; done
    tray_name=$(sed -n 's/^RegisterStatusNotifierItem //p' "$MARVOLIN_DESKTOP_LOG" | head -1)
    [ -n "$tray_name" ] || problem "no tray entry registered"
    fade_then timeout 20 /usr/bin/python3 "$src/tests/e2e/tray_client.py" "$tray_name" activate
fi
kill -TERM "$pid"
wait_exit "$pid"
[ "$status" = 0 ] || problem "clock ended with $status"
exit $fail
