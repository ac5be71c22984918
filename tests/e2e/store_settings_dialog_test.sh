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
# gone WINDOW: waits up to $2 seconds (10 by default) for the window to be unmapped.
gone() {
    for _ in $(seq $((${2:-10} * 20))); do
        timeout 10 xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
        sleep 0.05
    done
    return 1
}
# open_dialog: 機能(&F) > 設定の読み込みと保存... of the clock's menu, each
# menu waited for; prints the dialog once it has the focus and is drawn.
open_dialog() {
    local shown d
    open_popup "$win" || return 1
    shown=$(shown_count)
    xdotool key f
    wait_shown_count "$shown" || return 1
    xdotool key --delay 50 Down Down Return
    d=$(find_window "マルボリン - 設定の読み込みと保存") || return 1
    wait_focus "$d" && wait_settled "$d" || return 1
    echo "$d"
}
# choose FILE TITLE: types the file name into the file dialog.
choose() {
    local fd
    fd=$(find_window "$2") || { problem "no file dialog \"$2\""; return 1; }
    wait_focus "$fd" && wait_settled "$fd" || problem "the file dialog \"$2\" did not take the focus"
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
    # A first Return may only have taken the name the completer offered.
    if ! gone "$fd" 2; then
        xdotool key Return
        gone "$fd" || problem "the file dialog \"$2\" did not close"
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
    press_key "$box" Return
    gone "$box" || problem "the completion message did not close"
}

# Load: a file whose second hand is 40,50,60.
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\n"SecHandColor"="40,50,60"\n' >"$work/other.reg"
"$bin" --profile "$work/other" --import-registry "$work/other.reg" >/dev/null
"$bin" --profile "$work/other" --export-settings "$work/colours.ini" --categories colours >/dev/null
dialog=$(open_dialog) || { problem "the settings-file dialog did not open"; exit 1; }
xdotool key alt+a
sleep 0.2
xdotool key alt+l
choose "$work/colours.ini" "マルボリン - 設定の読み込み" && finish
for _ in $(seq 50); do stored "$p" SecHandColor | grep -q '"40,50,60"' && break; sleep 0.2; done
stored "$p" SecHandColor | grep -q '"40,50,60"' || problem "the loaded colour was not stored: $(stored "$p" SecHandColor)"
kill -0 "$clock_pid" 2>/dev/null || problem "the clock ended after the load"
kill "$clock_pid" 2>/dev/null
wait_exit "$clock_pid" 10

# Save, in a new session.
clock_start "$p"
win=$(wait_for_window "$clock_pid") || { problem "no clock window"; exit 1; }
file="$work/dialog.ini"
dialog=$(open_dialog) || { problem "the settings-file dialog did not open"; exit 1; }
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
