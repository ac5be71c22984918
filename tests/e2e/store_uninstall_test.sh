#!/usr/bin/env bash
# The uninstall from the clock's menu: "アンインストール..." with the settings
# box ticked and "はい" removes the program's whole tree (with its 150 alarm
# keys) and the autostart entry, keeps another program's key of the same
# maker, reports "成功", and the clock ends without writing anything back.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

p="$work/profile"
alarms=()
for i in $(seq 1 150); do alarms+=("$(printf '[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\Alarm\\%02d]' "$i")" '"AlarmON"=dword:00000000'); done
import_values "$p" '"xPosi"=dword:00000064' "${alarms[@]}"
# Another program of the maker keeps its key beside ours (written straight
# into the store: the import takes only the program's own tree).
sqlite3 "$p/settings.sqlite" "INSERT INTO reg_keys(parent, name, lpath) SELECT id, 'OtherProgram', 'software\\dornwerk\\otherprogram' FROM reg_keys WHERE lpath = 'software\\dornwerk';"
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/autostart"
# The entry under its current name and both older ones.
for entry in マルボリン.desktop marvolin.desktop Marvolin.desktop; do
    printf '[Desktop Entry]\nType=Application\nExec=marvolin\n' >"$XDG_CONFIG_HOME/autostart/$entry"
done
[ "$("$bin" --profile "$p" --export-registry | grep -c '^\[.*\\Alarm\\')" = 150 ] || problem "the 150 alarm keys were not stored"

clock_start "$p"
win=$(wait_for_window "$clock_pid") || { problem "no clock window"; exit 1; }
sleep 1
# The pop-up menu: 機能(&F) > 特別機能 > アンインストール...
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
sleep 0.7
xdotool key f
sleep 0.4
for _ in 1 2 3; do xdotool key Down; sleep 0.15; done
xdotool key Right
sleep 0.4
xdotool key Return
dialog=""
for _ in $(seq 50); do
    dialog=$(titled_window "マルボリン - アンインストール")
    [ -n "$dialog" ] && break
    sleep 0.1
done
[ -n "$dialog" ] || { problem "the uninstall dialog did not open"; exit 1; }
# Tick the settings box, then 削除..., then はい(Y) and OK.
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
press_key "$dialog" space
sleep 0.3
xdotool key Tab
sleep 0.2
xdotool key Return
sleep 1
xdotool key y
sleep 1
xdotool key Return
wait_exit "$clock_pid" 15
[ "$status" = 0 ] || problem "the clock did not end after the uninstall (status $status)"

keys=$(sqlite3 "$p/settings.sqlite" "SELECT lpath FROM reg_keys ORDER BY id" | paste -sd,)
[ "$keys" = ",software,software\\dornwerk,software\\dornwerk\\otherprogram" ] || problem "stored keys after the uninstall: $keys"
[ "$(sqlite3 "$p/settings.sqlite" "SELECT count(*) FROM reg_key_values")" = 0 ] || problem "values were written back"
for entry in マルボリン.desktop marvolin.desktop Marvolin.desktop; do
    [ -e "$XDG_CONFIG_HOME/autostart/$entry" ] && problem "the autostart entry $entry is still there"
done

[ $fail -eq 0 ] && echo "uninstall: ok"
exit $fail
