#!/usr/bin/env bash
# The iCalendar export read by independent readers: icalendar and dateutil
# expand every alarm's event to the rings of the alarm schedule (--rings), the
# holiday events equal --month for every month of the range, and a CalDAV
# server (Radicale, started here on the loopback with its storage in the
# test's folder) takes the file into a collection and gives it back alike.
set -euo pipefail

bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
src=${MARVOLIN_SOURCE_DIR:?MARVOLIN_SOURCE_DIR is not set}
# The system's Python, which has the Debian packages of the readers.
py=/usr/bin/python3
[ -x "$py" ] || py=python3
work=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
    return 0
}
trap cleanup EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }
export TZ=Asia/Tokyo
at="2027-04-27 10:00:00"
readers="$src/tests/e2e/ics_readers.py"

"$py" "$src/tests/e2e/ics_mixed_alarms.py" "$work/alarms.reg"
"$bin" --profile "$work/p" --import-registry "$work/alarms.reg" >/dev/null || problem "registry import failed"
timeout 60 "$bin" --profile "$work/p" --at "$at" --export-ics "$work/out.ics" --from 2027 --to 2029 >/dev/null ||
    problem "--export-ics failed"
timeout 60 "$bin" --profile "$work/p" --at "$at" --rings 20 >"$work/rings.tsv" || problem "--rings failed"

# The first ring of --rings is the one --alarms shows.
"$bin" --profile "$work/p" --at "$at" --alarms >"$work/alarms.tsv"
while IFS=$'\t' read -r n first _; do
    shown=$(awk -F'\t' -v n="$n" '$1 == n {print $3}' "$work/alarms.tsv")
    want=$(date -d "${first/T/ }" '+%Y年%-m月%-d日')
    case "$shown" in "$want"*) ;; *) problem "alarm $n: --alarms shows '$shown', --rings starts at '$first'" ;; esac
done < <(awk -F'\t' 'NF > 1' "$work/rings.tsv")

"$py" "$readers" expand "$work/out.ics" "$work/rings.tsv" 20 || problem "the readers expand other rings"
for y in 2027 2028 2029; do
    for m in 01 02 03 04 05 06 07 08 09 10 11 12; do "$bin" --profile "$work/p" --month "$y-$m"; done
done >"$work/months.tsv"
"$py" "$readers" holidays "$work/out.ics" "$work/months.tsv" ||
    problem "the holiday events differ from --month"
grep -q '^PRODID:-//Dornwerk//Marvolin ' "$work/out.ics" || problem "no PRODID of the program"

# The same alarms and days keep their UIDs from export to export.
"$bin" --profile "$work/p" --at "2027-04-27 11:00:00" --export-ics "$work/again.ics" --from 2027 --to 2029 >/dev/null
[ "$(grep '^UID:' "$work/out.ics")" = "$(grep '^UID:' "$work/again.ics")" ] || problem "UIDs changed between exports"

# Radicale on a free loopback port, anonymous, its collections in the test's folder.
port=$("$py" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$work/collections"
cat >"$work/radicale.conf" <<CONF
[server]
hosts = 127.0.0.1:$port
[auth]
type = none
[rights]
type = owner_only
[storage]
filesystem_folder = $work/collections
[logging]
level = warning
CONF
"$py" -m radicale --config "$work/radicale.conf" >"$work/radicale.log" 2>&1 &
server=$!
url="http://127.0.0.1:$port/tester/marvolin/"
for _ in $(seq 100); do
    curl -s -o /dev/null --max-time 1 "http://127.0.0.1:$port/" && break
    sleep 0.1
done
code=$(curl -s -o /dev/null -w '%{http_code}' --max-time 30 -u tester:x -X PUT \
    -H 'Content-Type: text/calendar; charset=utf-8' --data-binary @"$work/out.ics" "$url")
[ "$code" = 201 ] || { problem "PUT answered $code"; cat "$work/radicale.log"; }
curl -s --max-time 30 -u tester:x "$url" -o "$work/back.ics" || problem "GET failed"
"$py" "$readers" same "$work/out.ics" "$work/back.ics" || problem "the server gave back other events"

exit $fail
