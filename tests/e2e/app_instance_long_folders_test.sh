#!/usr/bin/env bash
# The single-instance socket in folders of any length, and the profile's
# lock where the profile cannot be written: with an 86-character runtime
# folder, or none and a 97-character temporary folder, the clock starts and
# a second start hands over to it. Two clocks of another user ("nobody") on
# a profile that user may only read, each with a runtime folder of its own
# (so no hand-over), never run at once: the lock is taken on a read-only
# descriptor of the profile's lock file.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

clocks() { pgrep -f -x -- "$1 --profile $2" | grep -c . ; }
# folder LENGTH: a private folder whose path is LENGTH characters long.
folder() {
    local path="$work/"
    path="$path$(printf 'r%.0s' $(seq $(($1 - ${#path}))))"
    mkdir -p -m 700 "$path"
    echo "$path"
}
long_runtime=$(folder 86)
long_temp=$(folder 97)
chmod 1777 "$long_temp"
[ ${#long_runtime} = 86 ] && [ ${#long_temp} = 97 ] || problem "folder lengths ${#long_runtime} and ${#long_temp}"

n=0
for setting in "XDG_RUNTIME_DIR=$long_runtime" "TMPDIR=$long_temp"; do
    n=$((n + 1))
    p="$work/profile$n"
    : >"$work/clock.log"
    (unset XDG_RUNTIME_DIR; export "$setting"; exec "$bin" --profile "$p") >>"$work/clock.log" 2>&1 &
    clock_pid=$!; pids+=("$clock_pid")
    wait_for_window "$clock_pid" >/dev/null || { problem "$setting: the clock did not start"; continue; }
    grep -q "socket could not be made\|does not answer" "$work/clock.log" && problem "$setting: $(cat "$work/clock.log")"
    (unset XDG_RUNTIME_DIR; export "$setting"; timeout 30 "$bin" --profile "$p") >"$work/second.log" 2>&1
    st=$?
    [ "$st" = 0 ] || problem "$setting: a second start ended with $st: $(cat "$work/second.log")"
    [ "$(clocks "$bin" "$p")" = 1 ] || problem "$setting: $(clocks "$bin" "$p") clocks run after a second start"
    kill "$clock_pid"; wait_exit "$clock_pid"
done

# A read-only profile. That user runs a copy of the program it can reach.
chmod 711 "$work"
nbin="$work/program/$(basename "$bin")"
mkdir -p "$work/program" && cp "$bin" "$nbin"
for f in MarvolinJapanCalendar.ini marvolin-media.so; do
    [ -e "$(dirname "$bin")/$f" ] && cp "$(dirname "$bin")/$f" "$work/program/"
done
chmod -R a+rX "$work/program"
ro="$work/readonly"
import_values "$ro" '"SecHandColor"="1,2,3"'
touch "$ro/clock.lock"
chmod 755 "$ro" && chmod 644 "$ro"/*
mkdir -m 700 "$work/runA" "$work/runB" && chown 65534:65534 "$work/runA" "$work/runB"
# nobody RUNTIME: the command that runs the copy as that user with that runtime folder.
nobody() {
    cmd=(setpriv --reuid=65534 --regid=65534 --clear-groups env -u DBUS_SESSION_BUS_ADDRESS -u PULSE_SERVER
        XDG_RUNTIME_DIR="$1" HOME="$1" "$nbin" --profile "$ro")
}
: >"$work/clock.log"
nobody "$work/runA"
"${cmd[@]}" >>"$work/clock.log" 2>&1 &
clock_pid=$!; pids+=("$clock_pid")
wait_for_window "$clock_pid" >/dev/null || problem "the clock did not start on a read-only profile: $(cat "$work/clock.log")"
nobody "$work/runB"
timeout 30 "${cmd[@]}" >"$work/second.log" 2>&1
st=$?
[ "$st" = 1 ] || problem "a second clock on the read-only profile ended with $st: $(cat "$work/second.log")"
grep -q "a clock of this profile is running" "$work/second.log" || problem "no reason given: $(cat "$work/second.log")"
kill -0 "$clock_pid" 2>/dev/null || problem "the first clock on the read-only profile ended"
kill "$clock_pid"; wait_exit "$clock_pid"

[ "$fail" = 0 ] && echo "PASS"
exit "$fail"
