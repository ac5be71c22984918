#!/usr/bin/env bash
# The files of a profile are the user's alone and its store is a file: the
# profile folder the clock makes is 0700, its store and lock 0600, exported
# settings and registry files 0600 (a file the user widened stays so), and
# another user ("nobody") reads none of them. A named pipe in the store's
# place makes neither a tool nor the clock wait: both run on defaults in
# memory and say so. A damaged store moved aside is told in a box as the
# clock starts.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

mode() { stat -c %a "$1"; }
chmod 711 "$work"
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent)

# 1. What the clock makes.
umask 022
p="$work/home/.config/marvolin"
clock_start "$p"
wait_for_window "$clock_pid" >/dev/null || problem "the clock did not start"
kill "$clock_pid"; wait_exit "$clock_pid"
for f in "$work/home/.config" "$p"; do [ "$(mode "$f")" = 700 ] || problem "$f is $(mode "$f"), not 700"; done
for f in settings.sqlite clock.lock; do
    [ -f "$p/$f" ] || { problem "no $f was made"; continue; }
    [ "$(mode "$p/$f")" = 600 ] || problem "$f is $(mode "$p/$f"), not 600"
done
chmod 755 "$p" "$work/home/.config" "$work/home"  # even with the folder opened, the files stay closed
"${nobody[@]}" cat "$p/settings.sqlite" >/dev/null 2>&1 && problem "another user read the store"
"${nobody[@]}" cat "$p/clock.lock" >/dev/null 2>&1 && problem "another user read the lock"

# 2. Exports.
timeout 60 "$bin" --profile "$p" --export-settings "$work/out.ini" >/dev/null || problem "no settings export"
timeout 60 "$bin" --profile "$p" --export-registry "$work/out.reg" || problem "no registry export"
for f in out.ini out.reg; do [ "$(mode "$work/$f")" = 600 ] || problem "exported $f is $(mode "$work/$f"), not 600"; done
chmod 644 "$work/out.ini"
timeout 60 "$bin" --profile "$p" --export-settings "$work/out.ini" --categories size >/dev/null
[ "$(mode "$work/out.ini")" = 644 ] || problem "a settings file the user widened was narrowed again"

# 3. A named pipe in the store's place.
f="$work/fifo"
mkdir -p "$f" && mkfifo "$f/settings.sqlite"
out=$(timeout 10 "$bin" --profile "$f" --print-settings 2>&1); st=$?
[ "$st" = 0 ] || problem "--print-settings on a named pipe: status $st"
grep -q "settings.sqlite cannot be opened (it is not a regular file)" <<<"$out" || problem "no word on the pipe: $out"
grep -qx "SecHandColor=232,32,32" <<<"$out" || problem "no defaults on a named pipe"
out=$(timeout 10 "$bin" --profile "$f" --import-settings "$work/out.ini" 2>&1); st=$?
[ "$st" = 1 ] || problem "--import-settings into a named pipe: status $st: $out"
: >"$work/clock.log"
clock_start "$f"
wait_for_window "$clock_pid" >/dev/null || problem "the clock did not start with a named pipe for its store"
kill "$clock_pid"; wait_exit "$clock_pid"
grep -q "not a regular file" "$work/clock.log" || problem "the clock said nothing of the pipe: $(cat "$work/clock.log")"
[ -p "$f/settings.sqlite" ] || problem "the pipe was not left where it was"

# 4. A damaged store: the box names the file and where it went.
d="$work/damaged"
mkdir -p "$d" && head -c 8192 /dev/urandom | tr -d '\0' >"$d/settings.sqlite"
printf 'SQLite format 3\0' | dd of="$d/settings.sqlite" conv=notrunc 2>/dev/null
: >"$work/clock.log"
clock_start "$d"
wait_for_window "$clock_pid" >/dev/null || problem "the clock did not start on a damaged store"
box=""
for _ in $(seq 100); do box=$(titled_window "マルボリン - 設定の保存先") && break; sleep 0.1; done
if [ -z "$box" ]; then
    problem "no box told of the damaged store: $(cat "$work/clock.log")"
else
    aside=$(ls "$d" | grep '^settings.sqlite.damaged-' | head -1)
    [ -n "$aside" ] || problem "the damaged store was not moved aside"
fi
kill "$clock_pid"; wait_exit "$clock_pid"

[ $fail -eq 0 ] && echo "private files: ok"
exit $fail
