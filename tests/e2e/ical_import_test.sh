#!/usr/bin/env bash
# The iCalendar import: a calendar written by icalendar becomes alarms whose
# next rings are dateutil's next occurrences (the BYSETPOS event approximated
# and reported); 200 mixed alarms exported and imported into a fresh profile
# give the same --alarms lines; bad files change nothing.
set -euo pipefail

bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
src=${MARVOLIN_SOURCE_DIR:?MARVOLIN_SOURCE_DIR is not set}
py=/usr/bin/python3
[ -x "$py" ] || py=python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }
export TZ=Asia/Tokyo
readers="$src/tests/e2e/ics_readers.py"

# Five recurring events with a reminder ten minutes before each.
at="2027-01-05 09:00:00"
"$py" "$readers" write "$work/events.ics"
timeout 60 "$bin" --profile "$work/p" --at "$at" --import-ics "$work/events.ics" >"$work/report.txt" ||
    problem "--import-ics failed"
cat "$work/report.txt"
grep -q '^5 件の予定をアラームにしました。うち 1 件は次の 1 回だけの近似です。$' "$work/report.txt" ||
    problem "the report does not count five alarms, one approximate"
grep -q '「月末の平日の予定」.*BYSETPOS' "$work/report.txt" || problem "the approximated event is not named"
"$bin" --profile "$work/p" --at "$at" --alarms >"$work/alarms.tsv"
"$bin" --profile "$work/p" --at "$at" --rings 1 >"$work/rings.tsv"
"$py" "$readers" next "$work/events.ics" 2027-01-05T09:00 >"$work/expected.tsv"
while IFS=$'\t' read -r summary next; do
    n=$(awk -F'\t' -v s="$summary" '$5 == s {print $1}' "$work/alarms.tsv")
    got=$(awk -F'\t' -v n="$n" '$1 == n {print $2}' "$work/rings.tsv")
    [ -n "$n" ] && [ "$got" = "$next" ] || problem "$summary: alarm '$n' rings at '$got', the event next at $next"
done <"$work/expected.tsv"
awk -F'\t' '$5 == "月水金の予定" {print $2}' "$work/alarms.tsv" | grep -qx '月水金 AM7:20' ||
    problem "the weekly event is no 月水金 alarm"

# A round trip of 200 alarms of every kind.
at="2027-04-27 10:00:00"
"$py" "$src/tests/e2e/ics_mixed_alarms.py" "$work/mixed.reg" --count 200
"$bin" --profile "$work/a" --import-registry "$work/mixed.reg" >/dev/null
timeout 60 "$bin" --profile "$work/a" --at "$at" --export-ics "$work/a.ics" --categories alarms >/dev/null ||
    problem "export of 200 alarms failed"
timeout 60 "$bin" --profile "$work/b" --at "$at" --import-ics "$work/a.ics" >"$work/b-report.txt" ||
    problem "import of 200 alarms failed"
grep -q '^200 件の予定をアラームにしました。$' "$work/b-report.txt" || problem "round trip: $(cat "$work/b-report.txt")"
"$bin" --profile "$work/a" --at "$at" --alarms >"$work/a.tsv"
"$bin" --profile "$work/b" --at "$at" --alarms >"$work/b.tsv"
diff "$work/a.tsv" "$work/b.tsv" >/dev/null || { problem "the round trip changed alarms"; diff "$work/a.tsv" "$work/b.tsv" | head; }

# Files that are no calendars, or damaged, are refused and change nothing.
before=$("$bin" --profile "$work/b" --export-registry)
printf 'not a calendar\n' >"$work/text.ics"
printf 'BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:2027\n' >"$work/cut.ics"
for f in text cut; do
    if "$bin" --profile "$work/b" --import-ics "$work/$f.ics" >/dev/null 2>"$work/err.txt"; then
        problem "$f.ics was taken"
    fi
    grep -q 'iCalendar' "$work/err.txt" || problem "$f.ics: $(cat "$work/err.txt")"
done
"$bin" --profile "$work/b" --import-ics "$work" >/dev/null 2>&1 && problem "a folder was taken"
[ "$before" = "$("$bin" --profile "$work/b" --export-registry)" ] || problem "a refused file changed the store"

# Years and groups outside their ranges are command-line errors.
for args in "--export-ics $work/x.ics --from 1900" "--export-ics $work/x.ics --from 2030 --to 2029" \
    "--import-ics $work/events.ics --group 11" "--export-ics $work/x.ics --categories alarms,weather"; do
    # shellcheck disable=SC2086
    rc=0
    "$bin" --profile "$work/b" $args >/dev/null 2>&1 || rc=$?
    [ "$rc" = 2 ] || problem "$args was not refused as a usage error ($rc)"
done

exit $fail
