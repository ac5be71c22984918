#!/usr/bin/env bash
# The tests' private X server is the test's own and stays up for every
# client: clients that connect while the one before leaves (a test's clock
# starting right after the helper's check, on a machine with few cores) all
# get through, and the display is held by the server the helper started.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

marvolin_display_owned_by "$MARVOLIN_PRIVATE_XVFB_PID" "${DISPLAY#:}" || problem "display $DISPLAY is not held by the server started for it"

# The server and the clients on one core make the overlap of a leaving and
# an arriving client certain to happen many times.
cpu=$(taskset -pc $$ | sed 's/.*: *//; s/[,-].*//')
taskset -pc "$cpu" "$MARVOLIN_PRIVATE_XVFB_PID" >/dev/null
lost=0
for _ in $(seq 150); do
    taskset -c "$cpu" xdpyinfo >/dev/null 2>&1 &
    first=$!
    taskset -c "$cpu" xdpyinfo >/dev/null 2>&1 || lost=$((lost + 1))
    wait "$first" || lost=$((lost + 1))
done
[ "$lost" = 0 ] || problem "$lost of 300 clients could not connect to the private display $DISPLAY"

# A second private display is another server on another number.
first_display=$DISPLAY first_pid=$MARVOLIN_PRIVATE_XVFB_PID
marvolin_private_display "$work/xvfb2.log" || problem "no second private display"
[ "$DISPLAY" != "$first_display" ] || problem "two private servers share display $DISPLAY"
marvolin_stop_private_display
kill "$first_pid" 2>/dev/null
[ "$fail" = 0 ] && echo "PASS"
exit "$fail"
