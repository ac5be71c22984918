#!/usr/bin/env bash
# An alarm on the third world-clock place (北京) keeps ringing at 7:00 there
# after the place is moved up in the zone editor, and after an earlier place
# is deleted: --alarms shows the same next ring before and after.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"
export TZ=UTC

profile="$work/alarm"
"$bin" --profile "$profile" --world >/dev/null
key='HKEY_CURRENT_USER\Software\Dornwerk\Marvolin\Alarm'
{ printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\r\n"AnimateWindow"=dword:00000000\r\n"Flicker"=dword:00fffffc\r\n"ZoneDisp"=dword:00000001\r\n\r\n'
  printf '[%s]\r\n"AlarmNumber"=dword:00000002\r\n\r\n' "$key"
  printf '[%s\\01]\r\n"AlarmON"=dword:00000001\r\n"AlarmType"=dword:00000002\r\n"AlarmTime"="1/1,7:0,0"\r\n"AlarmZone"="3,0,0,"\r\n"AlarmMES"="北京の朝"\r\n' "$key"
} >"$work/alarm.reg"
"$bin" --profile "$profile" --import-registry "$work/alarm.reg" >/dev/null || problem "import failed"
at="2026-07-01 12:00:00"
rings() { timeout 60 "$bin" --profile "$profile" --alarms --at "$at" | head -1; }
before=$(rings)
case "$before" in *午後11時00分*) ;; *) problem "before the edit the alarm rings: $before" ;; esac

# edit_places KEYS...: opens the zone editor from the world clock's menu, gives
# it the keys (the tree has the focus) and chooses OK.
edit_places() {
    local world editor i
    world=$(timeout 10 xdotool search --all --onlyvisible --pid "$pid" --name '^マルボリン - 世界時計$' | head -1)
    [ -n "$world" ] || { problem "no world clock window"; return; }
    eval "$(xdotool getwindowgeometry --shell "$world")"
    xdotool mousemove $((X + 20)) $((Y + 15)) click 3
    sleep 0.5
    xdotool key e
    for i in $(seq 50); do
        editor=$(timeout 10 xdotool search --all --onlyvisible --pid "$pid" --name '^マルボリン - 世界時計編集$' | head -1)
        [ -n "$editor" ] && break
        sleep 0.1
    done
    [ -n "$editor" ] || { problem "the zone editor did not open"; return; }
    xdotool windowfocus --sync "$editor" 2>/dev/null || true
    sleep 0.3
    xdotool key --delay 120 "$@" Return
    sleep 0.7
    [ -z "$(timeout 10 xdotool search --all --onlyvisible --pid "$pid" --name '^マルボリン - 世界時計編集$')" ] ||
        problem "the zone editor is still open"
}

clock_start "$profile" --at "$at"
pid=$clock_pid
win=$(wait_for_window "$pid") || problem "no clock window"
if [ -n "${win:-}" ]; then
    sleep 1.5
    # Third place, Tab to "up", press it: 日本 北京 ロンドン ニューヨーク.
    edit_places Down Down Tab Tab Tab space
    # The first place, Tab to "delete", press it: 北京 ロンドン ニューヨーク.
    edit_places Tab Tab space
    menu_exit "$win"
fi
wait_exit "$pid" 15
[ "$status" = 0 ] || problem "clock ended with $status"
names=$(timeout 60 "$bin" --profile "$profile" --world --at "$at" | cut -f1 | tr '\n' ' ')
[ "$names" = "北京 ロンドン ニューヨーク " ] || problem "places after the edits: $names"
after=$(rings)
[ "$after" = "$before" ] || problem "the alarm moved from \"$before\" to \"$after\""

[ "$fail" = 0 ] && echo "zone alarm follows its place: ok" || { cat "$work/clock.log"; exit 1; }
