#!/usr/bin/env bash
# marvolin --grab --window worldclock: the default places and two places on
# manual offsets at 12:00 and 03:00 local; --world gives those times for the
# same moment, and the picture shows the day sky with the sun in the middle
# for the first and the black night with the moon for the second.
set -euo pipefail
bin="${MARVOLIN_BINARY:?}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export TZ=UTC
pixel() { convert "$1" -format "%[fx:int(255*u.r+.5)],%[fx:int(255*u.g+.5)],%[fx:int(255*u.b+.5)]" \
    -crop "1x1+$2+$3" +repage info:; }
at="2026-07-01 12:00:00"

profile="$work/profile"
mkdir "$profile"
"$bin" --profile "$profile" --world >/dev/null   # the four default places
{ printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\TimeZone]\r\n"ZoneNumber"=dword:00000006\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\TimeZone\\05]\r\n"Name"="Noon"\r\n"qwDefTime"=dword:00000000\r\n"ZoneManual"=dword:00000000\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\TimeZone\\06]\r\n"Name"="Night"\r\n"qwDefTime"=dword:fffffde4\r\n"ZoneManual"=dword:00000000\r\n'
} >"$work/places.reg"
"$bin" --profile "$profile" --import-registry "$work/places.reg" >/dev/null || fail "import failed"

"$bin" --profile "$profile" --at "$at" --world >"$work/world.txt"
[ "$(cut -f2 "$work/world.txt" | sed -n 5p)" = "2026-07-01 12:00:00" ] || fail "--world row 5: $(sed -n 5p "$work/world.txt")"
[ "$(cut -f2 "$work/world.txt" | sed -n 6p)" = "2026-07-01 03:00:00" ] || fail "--world row 6: $(sed -n 6p "$work/world.txt")"

"$bin" --profile "$profile" --at "$at" --grab "$work/world.png" --window worldclock 2>"$work/err" \
    || fail "grab failed: $(cat "$work/err")"
[ "$(identify -format '%w x %h' "$work/world.png")" = "320 x 220" ] || fail "size $(identify "$work/world.png")"
# 320 x 220, divider 4000, font 13: the pictures are 17 x 25 at x 128, row r at y 26 r + 2.
noon=$((4 * 26 + 2)) night=$((5 * 26 + 2))
[ "$(pixel "$work/world.png" 144 $((noon + 1)))" = "180,240,240" ] || fail "noon sky $(pixel "$work/world.png" 144 $((noon + 1)))"
sun="$(pixel "$work/world.png" 136 $((noon + 12)))"
[ "${sun%%,*}" -gt 240 ] && [ "${sun##*,}" -lt 100 ] || fail "no sun in the middle at noon: $sun"
[ "$(pixel "$work/world.png" 144 $((night + 1)))" = "0,0,0" ] || fail "night sky $(pixel "$work/world.png" 144 $((night + 1)))"
moon="$(pixel "$work/world.png" 132 $((night + 12)))"
[ "${moon%%,*}" -gt 240 ] && [ "${moon##*,}" -gt 100 ] || fail "no moon at night: $moon"
# Rows 7 and 8 have no place: no picture, the row background.
[ "$(pixel "$work/world.png" 136 $((6 * 26 + 14)))" = "$(pixel "$work/world.png" 144 $((6 * 26 + 3)))" ] || fail "picture in an empty row"

# An argument after the name is refused.
set +e
"$bin" --profile "$profile" --grab "$work/x.png" --window worldclock:1 2>"$work/err"; status=$?
set -e
[ $status -ne 0 ] && grep -q "takes no argument" "$work/err" || fail "worldclock:1 gave $status: $(cat "$work/err")"
echo "world clock grab: ok"
