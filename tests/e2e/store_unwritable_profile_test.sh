#!/usr/bin/env bash
# A profile whose store cannot be written: the imports fail with a message
# and a non-zero exit instead of reporting values that went nowhere, and a
# sound store that another user owns, or that is locked, is left where and
# as it is; the clock runs on its values. The other user is "nobody".
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

chmod 711 "$work"
# The services of the run are root's and closed to that user.
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups
    env -u DBUS_SESSION_BUS_ADDRESS -u PULSE_SERVER -u XDG_RUNTIME_DIR HOME="$work/home")
mkdir -p "$work/home" && chown 65534:65534 "$work/home"
# That user runs a copy of the program, which it can reach wherever the build
# folder lies (a private temporary folder, say), with what lies beside it.
nbin="$work/program/$(basename "$bin")"
mkdir -p "$work/program" && cp "$bin" "$nbin"
for f in MarvolinJapanCalendar.ini marvolin-media.so; do
    [ -e "$(dirname "$bin")/$f" ] && cp "$(dirname "$bin")/$f" "$work/program/"
done
chmod -R a+rX "$work/program"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\r\n"SecHandColor"="4,5,6"\r\n' >"$work/in.reg"
import_values "$work/settings" '"SecHandColor"="1,2,3"'
timeout 60 "$bin" --profile "$work/settings" --export-settings "$work/in.ini" >/dev/null || problem "no settings file to import"
chmod 644 "$work/in.ini"

# expect_refused WHAT OUTPUT STATUS: the import failed and said why.
expect_refused() {
    [ "$3" != 0 ] || problem "$1: exit status 0"
    grep -q "cannot be written" <<<"$2" || problem "$1: no reason given: $2"
    ! grep -q "^imported\|読み込みました" <<<"$2" || problem "$1: reported as imported: $2"
}

# 1. A profile folder the user may not write, and a path too long for a file.
mkdir -p "$work/rootonly" && chmod 755 "$work/rootonly"
out=$("${nobody[@]}" timeout 60 "$nbin" --profile "$work/rootonly" --import-registry "$work/in.reg" 2>&1); st=$?
expect_refused "--import-registry into a read-only folder" "$out" "$st"
out=$("${nobody[@]}" timeout 60 "$nbin" --profile "$work/rootonly" --import-settings "$work/in.ini" 2>&1); st=$?
expect_refused "--import-settings into a read-only folder" "$out" "$st"
long="$work/$(printf 'x%.0s' $(seq 300))"
out=$(timeout 60 "$bin" --profile "$long" --import-registry "$work/in.reg" 2>&1); st=$?
expect_refused "--import-registry into a path too long" "$out" "$st"

# 2. A store owned by another user, readable but not writable: untouched by
# a clock's start and end, its values used, and the import refused.
p="$work/theirs"
mkdir -p "$p" && cp "$work/settings/settings.sqlite" "$p/" && chown 65534:65534 "$p" && chmod 644 "$p/settings.sqlite"
sum=$(md5sum <"$p/settings.sqlite")
"${nobody[@]}" "$nbin" --profile "$p" >>"$work/clock.log" 2>&1 &
clock_pid=$!; pids+=("$clock_pid")
wait_for_window "$clock_pid" >/dev/null || { problem "the clock did not start on a store it may only read"; cat "$work/clock.log"; }
kill "$clock_pid"; wait_exit "$clock_pid"
grep -q "settings.sqlite cannot be written" "$work/clock.log" || problem "the clock said nothing of the store it cannot write"
[ "$(md5sum <"$p/settings.sqlite")" = "$sum" ] || problem "the store of another user was changed"
ls "$p" | grep -q damaged && problem "a sound store was moved aside: $(ls "$p")"
"${nobody[@]}" timeout 60 "$nbin" --profile "$p" --print-settings 2>/dev/null | grep -qx 'SecHandColor=1,2,3' ||
    problem "the stored values were not used"
out=$("${nobody[@]}" timeout 60 "$nbin" --profile "$p" --import-registry "$work/in.reg" 2>&1); st=$?
expect_refused "--import-registry into another user's store" "$out" "$st"
[ "$(md5sum <"$p/settings.sqlite")" = "$sum" ] || problem "the import changed another user's store"

# 3. A store this user may not even read: defaults, and the file stays.
chmod 600 "$p/settings.sqlite"
"${nobody[@]}" timeout 60 "$nbin" --profile "$p" --print-settings 2>/dev/null | grep -qx 'SecHandColor=232,32,32' ||
    problem "an unreadable store did not give the defaults"
[ -f "$p/settings.sqlite" ] && ! ls "$p" | grep -q damaged || problem "an unreadable store was moved: $(ls "$p")"

# 4. A store locked by another process: the import waits, then fails; the file stays.
l="$work/locked"
mkdir -p "$l" && cp "$work/settings/settings.sqlite" "$l/"
/usr/bin/python3 -c '
import sqlite3, sys, time
c = sqlite3.connect(sys.argv[1], isolation_level=None)
c.execute("BEGIN EXCLUSIVE")
open(sys.argv[2], "w").close()
time.sleep(60)' "$l/settings.sqlite" "$work/locked.ready" &
locker=$!; pids+=("$locker")
for _ in $(seq 100); do [ -e "$work/locked.ready" ] && break; sleep 0.1; done
out=$(timeout 60 "$bin" --profile "$l" --import-registry "$work/in.reg" 2>&1); st=$?
kill "$locker"
expect_refused "--import-registry into a locked store" "$out" "$st"
ls "$l" | grep -q damaged && problem "a locked store was moved aside: $(ls "$l")"
timeout 60 "$bin" --profile "$l" --print-settings 2>/dev/null | grep -qx 'SecHandColor=1,2,3' || problem "the locked store lost its values"

[ "$fail" = 0 ] && echo "PASS"
exit "$fail"
