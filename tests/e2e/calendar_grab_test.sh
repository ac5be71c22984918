#!/usr/bin/env bash
# marvolin --grab FILE --window calendar: the calendar of a fresh profile on
# 2026-05-03 is 210x180 with today's cell filled with the Sunday mark
# colour; a stored layout doubles it; an argument after the name and an
# --at moment before 1970 are refused.
set -euo pipefail
bin="${MARVOLIN_BINARY:?}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
pixel() { convert "$1" -format "%[fx:int(255*u.r)],%[fx:int(255*u.g)],%[fx:int(255*u.b)]" -crop "1x1+$2+$3" +repage info:; }
export QT_QPA_PLATFORM=offscreen

mkdir "$work/profile"
"$bin" --profile "$work/profile" --at "2026-05-03 10:00:00" --grab "$work/cal.png" --window calendar 2>"$work/err" \
    || fail "grab failed: $(cat "$work/err")"
[ "$(identify -format '%w x %h' "$work/cal.png")" = "210 x 180" ] || fail "size $(identify "$work/cal.png")"
# 5/3 is the first cell of the second row (x 3..30, y 79..96); 5/7 is in the fifth column.
[ "$(pixel "$work/cal.png" 4 80)" = "232,192,192" ] || fail "today's cell: $(pixel "$work/cal.png" 4 80)"
[ "$(pixel "$work/cal.png" 120 80)" = "255,255,192" ] || fail "5/7's cell: $(pixel "$work/cal.png" 120 80)"
[ -z "$(ls -A "$work/profile")" ] || fail "grab wrote into the profile"

printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\r\n"CalendarType"=dword:00000002\r\n' >"$work/stacked.reg"
"$bin" --profile "$work/stacked" --import-registry "$work/stacked.reg" >/dev/null
"$bin" --profile "$work/stacked" --at "2026-05-03 10:00:00" --grab "$work/stacked.png" --window calendar 2>"$work/err" \
    || fail "stacked grab failed: $(cat "$work/err")"
[ "$(identify -format '%w x %h' "$work/stacked.png")" = "210 x 360" ] || fail "stacked size $(identify "$work/stacked.png")"

if "$bin" --profile "$work/profile" --grab "$work/x.png" --window calendar:2 2>"$work/err"; then fail "an argument was taken"; fi
grep -q "takes no argument" "$work/err" || fail "message: $(cat "$work/err")"
# A moment before the clock's first day is refused with a message, never drawn as another day.
set +e
"$bin" --profile "$work/profile" --at "1601-01-28 12:00:00" --grab "$work/early.png" --window calendar 2>"$work/err"
status=$?
set -e
[ "$status" -ne 0 ] || fail "--at 1601-01-28 was taken"
[ ! -e "$work/early.png" ] || fail "a picture was written for 1601-01-28"
grep -q "1970-01-01 00:00:00 to 30800-12-31" "$work/err" || fail "message: $(cat "$work/err")"
echo "calendar grab: ok"
