#!/usr/bin/env bash
# marvolin --grab: the default face as a PNG with its alpha channel, and clear
# messages for what it cannot do.
set -euo pipefail
bin="${MARVOLIN_BINARY:?}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
pixel() { convert "$1" -format "%[fx:int(255*u.r)],%[fx:int(255*u.g)],%[fx:int(255*u.b)],%[fx:int(255*u.a)]" \
    -crop "1x1+$2+$3" +repage info:; }

# The default face at a fixed time.
mkdir "$work/profile"
"$bin" --profile "$work/profile" --at "2026-01-05 14:07:09" --grab "$work/face.png" 2>"$work/err" \
    || fail "grab failed: $(cat "$work/err")"
[ "$(identify -format '%w x %h' "$work/face.png")" = "290 x 260" ] || fail "size $(identify "$work/face.png")"
[ "$(identify -format '%[channels]' "$work/face.png")" = "srgba" ] || fail "no alpha channel"
for corner in "0 0" "289 0" "0 259" "289 259"; do
    p="$(pixel "$work/face.png" $corner)"
    [ "${p##*,}" = "0" ] || fail "corner $corner not transparent: $p"
done
[ "$(pixel "$work/face.png" 5 130)" = "192,255,192,255" ] || fail "dial colour: $(pixel "$work/face.png" 5 130)"
# Grabbing leaves a profile without a store as it was.
[ -z "$(ls -A "$work/profile")" ] || fail "grab wrote into the profile: $(ls -A "$work/profile")"

# A damaged store gives the default face, not a crash.
mkdir "$work/damaged"
head -c 4096 /dev/urandom >"$work/damaged/settings.sqlite"
"$bin" --profile "$work/damaged" --at "2026-01-05 14:07:09" --grab "$work/damaged.png" 2>"$work/err" \
    || fail "grab with a damaged store failed: $(cat "$work/err")"
[ "$(identify -format '%w x %h' "$work/damaged.png")" = "290 x 260" ] || fail "damaged store: wrong size"

# Errors: no file name is a usage error; a file that cannot be written is reported.
set +e
"$bin" --profile "$work/profile" --grab >/dev/null 2>"$work/err"; status=$?
[ $status -eq 2 ] || fail "missing file name gave status $status"
"$bin" --profile "$work/profile" --grab "$work/no/such/dir/face.png" >/dev/null 2>"$work/err"; status=$?
set -e
[ $status -eq 1 ] || fail "unwritable file gave status $status"
grep -q "cannot write" "$work/err" || fail "no message for an unwritable file: $(cat "$work/err")"
# Settings from a settings file: an elliptic dial and era years from the
# holiday file beside the program.
mkdir "$work/ellipse"
printf '[Clock]\r\nStyle=2\r\nJisFont=3\r\nColorArt=0\r\nFontName=ＭＳ Ｐゴシック\r\nCalendarHolidayFile=MarvolinJapanCalendar.ini\r\n' \
    >"$work/ellipse.ini"
"$bin" --profile "$work/ellipse" --import-settings "$work/ellipse.ini" >/dev/null 2>&1 || fail "settings import failed"
"$bin" --profile "$work/ellipse" --at "2026-01-05 14:07:09" --grab "$work/ellipse.png" 2>"$work/err" \
    || fail "grab of the elliptic face failed: $(cat "$work/err")"
p="$(pixel "$work/ellipse.png" 20 20)"
[ "${p##*,}" = "0" ] || fail "outside the ellipse not transparent: $p"
[ "$(pixel "$work/ellipse.png" 145 4)" = "192,255,192,255" ] || fail "ellipse top: $(pixel "$work/ellipse.png" 145 4)"
# A damaged stored size is drawn at the clock's largest size.
mkdir "$work/huge"
printf '[Clock]\r\nxSize=65535\r\nySize=300\r\nFontName=Arial\r\n' >"$work/huge.ini"
"$bin" --profile "$work/huge" --import-settings "$work/huge.ini" >/dev/null 2>&1 || fail "settings import failed"
"$bin" --profile "$work/huge" --at "2026-01-05 14:07:09" --grab "$work/huge.png" 2>"$work/err" \
    || fail "grab of an oversized face failed: $(cat "$work/err")"
[ "$(identify -format '%w x %h' "$work/huge.png")" = "2000 x 300" ] || fail "oversized: $(identify "$work/huge.png")"
echo "face grab ok"
