#!/usr/bin/env bash
# --import-settings while a clock of the profile runs hands the file to that
# clock, which loads and applies it as its settings-file dialog would (the
# completion message appears), and the loaded values are what it stores.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

profile="$work/profile"
clock_start "$profile"
wait_for_window "$clock_pid" >/dev/null || { echo "FAIL: the clock did not start"; exit 1; }

printf '[Clock]\r\nStyle=2\r\nxSize=300\r\n' >"$work/size.ini"
out=$(timeout 30 "$bin" --profile "$profile" --import-settings "$work/size.ini" --categories size 2>&1)
status=$?
[ "$status" = 0 ] || problem "the hand-over ended with $status: $out"
case "$out" in *"running clock loads"*) ;; *) problem "unexpected output: $out" ;; esac

# The clock's completion message: a second window of its own.
box=""
for _ in $(seq 200); do
    box=$(timeout 10 xdotool search --all --onlyvisible --pid "$clock_pid" --name '^マルボリン$' 2>/dev/null | tail -n +2 | head -1)
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || problem "no completion message from the running clock"
[ -n "$box" ] && timeout 10 xdotool key --window "$box" Return 2>/dev/null

kill -TERM "$clock_pid"
wait_exit "$clock_pid" 30
[ "$status" = 0 ] || problem "the clock ended with $status"
[ "$(stored "$profile" Style)" = '"Style"=dword:00000002' ] || problem "Style after the load: $(stored "$profile" Style)"
[ "$(stored "$profile" xSize)" = '"xSize"=dword:0000012c' ] || problem "xSize after the load: $(stored "$profile" xSize)"

# Without a running clock the file goes into the store directly.
printf '[Clock]\r\nStyle=3\r\n' >"$work/style3.ini"
timeout 30 "$bin" --profile "$profile" --import-settings "$work/style3.ini" --categories size >/dev/null ||
    problem "the import without a clock failed"
[ "$(stored "$profile" Style)" = '"Style"=dword:00000003' ] || problem "Style without a clock: $(stored "$profile" Style)"

[ "$fail" = 0 ] && echo "store import into a running clock: ok"
exit "$fail"
