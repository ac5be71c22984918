#!/usr/bin/env bash
# A program that runs from a build folder in a folder every user may write
# (the shared temporary folder, say), with no media module beside it, loads
# no module another user ("nobody") planted in that folder's lib/marvolin/:
# the planted module's code never runs. With the start-up sound set, the
# clock says once that it found no module and runs on silently; so it does
# with a module cut short beside it (which, mapped, would crash it).
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

planted_source="$(dirname "$bin")/tests/media_marks_load/marvolin-media.so"
[ -f "$planted_source" ] || { echo "no test module at $planted_source; skipped"; exit 0; }
chmod 711 "$work"
shared="$work/shared"
mkdir -m 1777 "$shared"
mkdir -p "$shared/build" && cp "$bin" "$shared/build/"
cp "$(dirname "$bin")/MarvolinJapanCalendar.ini" "$shared/build/" 2>/dev/null
setpriv --reuid=65534 --regid=65534 --clear-groups mkdir -p "$shared/lib/marvolin" ||
    { problem "nobody could not make a folder in the shared folder"; exit 1; }
cp "$planted_source" "$work/planted.so" && chmod 644 "$work/planted.so"
setpriv --reuid=65534 --regid=65534 --clear-groups cp "$work/planted.so" "$shared/lib/marvolin/marvolin-media.so" ||
    problem "nobody could not plant the module"

sox -n -r 44100 -c 2 "$work/start.wav" synth 0.3 sine 660 vol 0.3 2>/dev/null || problem "sox could not make a sound"
p="$work/profile"
import_values "$p" "\"FuncWav1\"=\"$work/start.wav\""
export MARVOLIN_FAKE_MODULE_MARK="$work/planted-code-ran"
: >"$work/clock.log"
"$shared/build/$(basename "$bin")" --profile "$p" >>"$work/clock.log" 2>&1 &
clock_pid=$!; pids+=("$clock_pid")
wait_for_window "$clock_pid" >/dev/null || problem "the clock did not start"
for _ in $(seq 100); do grep -q "the media module" "$work/clock.log" && break; sleep 0.1; done
grep -q "marvolin-media.so was not found" "$work/clock.log" || problem "no word of the missing module: $(cat "$work/clock.log")"
[ -e "$MARVOLIN_FAKE_MODULE_MARK" ] && problem "the module another user planted ran its code"
kill -0 "$clock_pid" 2>/dev/null || problem "the clock ended"
kill "$clock_pid"; wait_exit "$clock_pid"

module="$(dirname "$bin")/marvolin-media.so"
if [ -f "$module" ]; then
    mkdir -p "$work/cut"
    cp "$bin" "$work/cut/"
    head -c $(($(stat -c %s "$module") / 2)) "$module" >"$work/cut/marvolin-media.so"
    : >"$work/clock.log"
    "$work/cut/$(basename "$bin")" --profile "$p" >>"$work/clock.log" 2>&1 &
    clock_pid=$!; pids+=("$clock_pid")
    wait_for_window "$clock_pid" >/dev/null || problem "the clock did not start beside a module cut short"
    for _ in $(seq 100); do grep -q "the media module" "$work/clock.log" && break; sleep 0.1; done
    grep -q "marvolin-media.so is incomplete" "$work/clock.log" || problem "no word of the cut module: $(cat "$work/clock.log")"
    [ "$(grep -c "the media module" "$work/clock.log")" = 1 ] || problem "not one message: $(cat "$work/clock.log")"
    kill -0 "$clock_pid" 2>/dev/null || problem "the clock ended beside a module cut short: $(cat "$work/clock.log")"
    kill "$clock_pid"; wait_exit "$clock_pid"
fi

[ "$fail" = 0 ] && echo "PASS"
exit "$fail"
