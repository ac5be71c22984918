#!/usr/bin/env bash
# Without XDG_RUNTIME_DIR the clock makes its socket folder in the temporary
# folder. Another user ("nobody") who made that folder first does not get the
# guard disabled: the clock uses a fresh name, a second start is handed
# over (also from another temporary folder, through the socket recorded in
# the profile), and a start that finds no socket at all still does not run
# a second clock on the profile while the first holds it.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

unset XDG_RUNTIME_DIR
export TMPDIR="$work/tmp"
mkdir -m 1777 "$TMPDIR"
hostile="$TMPDIR/marvolin-$(id -u)"
mkdir -m 777 "$hostile" && chown 65534:65534 "$hostile"
p="$work/profile"
clocks() { pgrep -f -x -- "$bin --profile $p" | grep -c . ; }

clock_start "$p"
wait_for_window "$clock_pid" >/dev/null || { problem "no clock window"; exit 1; }
grep -q "socket could not be made" "$work/clock.log" && problem "the clock ran without its guard: $(cat "$work/clock.log")"
[ -z "$(ls -A "$hostile")" ] || problem "the clock put something into the other user's folder: $(ls -A "$hostile")"

timeout 30 "$bin" --profile "$p" >"$work/second.log" 2>&1
st=$?
[ "$st" = 0 ] || problem "a second start ended with $st: $(cat "$work/second.log")"
[ "$(clocks)" = 1 ] || problem "$(clocks) clocks run on the profile after a second start"

# A start in another temporary folder finds the socket through the profile's record.
mkdir -m 1777 "$work/tmp2" "$work/tmp3"
TMPDIR="$work/tmp2" timeout 30 "$bin" --profile "$p" >"$work/third.log" 2>&1
st=$?
[ "$st" = 0 ] || problem "a start in another temporary folder ended with $st: $(cat "$work/third.log")"
[ "$(clocks)" = 1 ] || problem "$(clocks) clocks run on the profile after a start in another temporary folder"

# A start that finds no socket (another temporary folder, no record): the profile's lock stops it.
rm "$p/clock.socket" || problem "the clock recorded no socket in the profile"
TMPDIR="$work/tmp3" timeout 30 "$bin" --profile "$p" >"$work/third.log" 2>&1
st=$?
[ "$st" = 1 ] || problem "a start without the socket ended with $st: $(cat "$work/third.log")"
grep -q "a clock of this profile is running" "$work/third.log" || problem "no reason given: $(cat "$work/third.log")"
[ "$(clocks)" = 1 ] || problem "$(clocks) clocks run on the profile after a start without the socket"
kill -0 "$clock_pid" 2>/dev/null || problem "the first clock ended"
[ "$fail" = 0 ] && echo "PASS"
exit "$fail"
