#!/usr/bin/env bash
# The settings-file dialog of a running clock: "設定の読み込みと保存..." from
# the menu. "読み込み" of a file with other colours: the running clock takes
# them and stores them. Then, in a new session, every category ticked and
# "保存" into a file chosen in the file dialog: the worker writes the file
# while the clock runs on, and the completion message closes with OK.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

p="$work/profile"
import_values "$p" '"SecHandColor"="1,2,3"'
clock_start "$p"
win=$(wait_for_window "$clock_pid") || { problem "no clock window"; exit 1; }
sleep 1

# find_window TITLE: waits for a window of the clock with that title.
find_window() {
    local w=""
    for _ in $(seq 80); do
        w=$(xdotool search --all --onlyvisible --pid "$clock_pid" --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}
open_dialog() {
    popup_menu "$win"
    sleep 0.7
    xdotool key f
    sleep 0.4
    for _ in 1 2; do xdotool key Down; sleep 0.15; done
    xdotool key Return
    find_window "マルボリン - 設定の読み込みと保存"
}
# choose FILE TITLE: types the file name into the file dialog.
choose() {
    local fd
    fd=$(find_window "$2") || { problem "no file dialog \"$2\""; return 1; }
    xdotool windowactivate --sync "$fd" 2>/dev/null || true
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
    sleep 0.7
    # A first Return may only have taken the name the completer offered.
    if xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1; then
        xdotool key Return
        sleep 0.7
    fi
}
# finish: waits for the completion message and closes it.
finish() {
    local box
    box=$(find_window "マルボリン") || true
    for _ in $(seq 100); do
        box=$(xdotool search --all --onlyvisible --pid "$clock_pid" --name '^マルボリン$' 2>/dev/null | grep -v "^$win\$" | head -1)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || { problem "no completion message"; return 1; }
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    xdotool key Return
    sleep 0.5
}

# Load: a file whose second hand is 40,50,60.
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\n"SecHandColor"="40,50,60"\n' >"$work/other.reg"
"$bin" --profile "$work/other" --import-registry "$work/other.reg" >/dev/null
"$bin" --profile "$work/other" --export-settings "$work/colours.ini" --categories colours >/dev/null
dialog=$(open_dialog) || { problem "the settings-file dialog did not open"; exit 1; }
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
sleep 0.3
xdotool key alt+a
sleep 0.2
xdotool key alt+l
choose "$work/colours.ini" "マルボリン - 設定の読み込み" && finish
sleep 0.5
stored "$p" SecHandColor | grep -q '"40,50,60"' || problem "the loaded colour was not stored: $(stored "$p" SecHandColor)"
kill -0 "$clock_pid" 2>/dev/null || problem "the clock ended after the load"
kill "$clock_pid" 2>/dev/null
wait_exit "$clock_pid" 10

# Save, in a new session.
clock_start "$p"
win=$(wait_for_window "$clock_pid") || { problem "no clock window"; exit 1; }
sleep 1
file="$work/dialog.ini"
dialog=$(open_dialog) || { problem "the settings-file dialog did not open"; exit 1; }
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool key alt+a
sleep 0.2
xdotool key alt+s
choose "$file" "マルボリン - 設定の保存" && finish
[ -f "$file" ] || { problem "the file was not saved"; exit 1; }
text=$(iconv -f UTF-16LE -t UTF-8 "$file" | tr -d '\r')
[ "$(echo "$text" | grep '^\[' | paste -sd,)" = "[Clock],[ALARM],[TimeZone],[DayInfomation]" ] || problem "sections of the saved file"
echo "$text" | grep -qx 'SecHandColor=40,50,60' || problem "the saved file lacks the stored colour"

kill -0 "$clock_pid" 2>/dev/null || problem "the clock ended"
kill "$clock_pid" 2>/dev/null
wait_exit "$clock_pid" 10

[ $fail -eq 0 ] && echo "settings-file dialog: ok"
exit $fail
