#!/usr/bin/env bash
# --grab --window traymenu: the menu's picture is as wide as its longest line
# (a put-off ring with a long message) needs, whatever the screen: on a narrow
# screen it is not cut to a window's first size (two thirds of the screen).
set -euo pipefail
bin="${MARVOLIN_BINARY:?}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

key='HKEY_CURRENT_USER\Software\Dornwerk\Marvolin\Alarm'
snooze=$(( $(TZ=UTC date -d '2027-01-08 08:10' +%s) / 60 ))
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s\\01]\r\n' "$key"
    printf '"AlarmON"=dword:00000001\r\n"AlarmType"=dword:00000002\r\n"AlarmTime"="1/1,7:30,0"\r\n'
    printf '"AlarmMES"="起きて。長いメッセージが続くときも一行で読めるかどうかを確かめる文"\r\n'
    printf '"AlarmSnooze"=dword:%08x\r\n' "$snooze"
} >"$work/a.reg"
TZ=UTC "$bin" --profile "$work/p" --import-registry "$work/a.reg" >/dev/null || fail "import failed"
printf '{"screens": [{"name": "narrow", "x": 0, "y": 0, "width": 300, "height": 600}]}\n' >"$work/narrow.json"
grab() {  # $1 = picture, then the platform
    env -u DISPLAY QT_QPA_PLATFORM="$2" TZ=UTC "$bin" --profile "$work/p" --at "2027-01-08 08:00:00" \
        --grab "$1" --window traymenu 2>"$work/err" || fail "grab failed: $(cat "$work/err")"
    identify -format '%w' "$1"
}
wide=$(grab "$work/wide.png" offscreen)
narrow=$(grab "$work/narrow.png" "offscreen:configfile=$work/narrow.json")
[ "$narrow" -gt 200 ] && [ "$narrow" = "$wide" ] || fail "the menu is $narrow pixels wide on a narrow screen, $wide otherwise"
