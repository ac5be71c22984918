#!/usr/bin/env bash
# The settings dialog of a running clock, opened from its pop-up menu.
# "設定(&S)..." opens it on the page shown last (情報 at the first opening),
# the menu's title item always on 情報. Changes on その他 and "キャンセル"
# leave the stored settings byte for byte as they were and create no
# autostart entry; the start-up option and "OK" create the entry.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

p="$work/profile"
import_values "$p" '"SecHandColor"="1,2,3"'
export XDG_CONFIG_HOME="$work/config"
entry="$XDG_CONFIG_HOME/autostart/マルボリン.desktop"
clock_start "$p"

# dialog_window: the shown window of the clock titled "マルボリン - 設定" (names compared in bash).
dialog_window() { titled_window "マルボリン - 設定"; }
find_window() {
    for _ in $(seq 80); do
        dialog_window && return 0
        sleep 0.1
    done
    return 1
}
# open_dialog KEYS...: pops up the clock's menu, types the keys, waits for
# the dialog to have the focus.
open_dialog() {
    open_popup "$win" || return 1
    xdotool key --delay 20 "$@"
    local d
    d=$(find_window) || return 1
    wait_focus "$d" && wait_settled "$d" || return 1
    echo "$d"
}
# select_other DIALOG: clicks the selector's "その他" button (its place in the
# dialog's layout) and waits for the page to change.
select_other() {
    local before
    before=$(window_sum "$1")
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + 70 * WIDTH / 638)) $((Y + 409 * HEIGHT / 498)) click 1
    wait_redrawn "$1" "$before" || problem "その他 showed no other page"
}
# wait_entry: until the autostart entry exists (up to 5 s).
wait_entry() {
    for _ in $(seq 100); do
        [ -e "$entry" ] && return 0
        sleep 0.05
    done
    return 1
}
closed() {
    for _ in $(seq 50); do
        dialog_window >/dev/null || return 0
        sleep 0.1
    done
    return 1
}
export_now() { timeout 60 "$bin" --profile "$p" --export-registry; }

# The dialog laid out offscreen on a page: a picture of the whole dialog, and
# a clear refusal of a separator slot.
"$bin" --profile "$p" --grab "$work/settings.png" --window settings:15 2>>"$work/grab.log" ||
    problem "the settings dialog could not be grabbed: $(cat "$work/grab.log")"
size=$(identify -format '%wx%h' "$work/settings.png" 2>/dev/null)
[ "${size%x*}" -ge 400 ] 2>/dev/null && [ "${size#*x}" -ge 300 ] || problem "grabbed dialog of size $size"
"$bin" --profile "$p" --grab "$work/none.png" --window settings:8 >/dev/null 2>&1 && problem "slot 8 (a separator) was grabbed"
# The information page's picture holds every row the live page shows (eleven,
# with the CPU time): the bands of text in the list's label column are counted.
"$bin" --profile "$p" --grab "$work/about.png" --window settings:0 2>>"$work/grab.log" ||
    problem "the information page could not be grabbed: $(cat "$work/grab.log")"
rows=$(convert "$work/about.png" -crop 130x350+168+78 +repage -colorspace Gray -threshold 50% -negate \
    -scale 1x350! -threshold 0 -negate txt:- |
    awk 'NR > 1 { text = ($0 !~ /white|#FFFFFF/); if (text && !before) n++; before = text } END { print n + 0 }')
[ "$rows" = 11 ] || problem "the grabbed information page has $rows rows, not 11"

win=$(wait_for_window "$clock_pid") || { problem "no clock window"; exit 1; }
before=$(export_now)
# First opening through "設定(&S)...": changes on その他, then キャンセル.
d=$(open_dialog s) || { problem "設定(&S)... opened no dialog"; exit 1; }
select_other "$d"
for k in alt+w alt+a alt+h alt+f; do xdotool key "$k"; sleep 0.15; done
xdotool key Escape
closed || problem "キャンセル did not close the dialog"
sleep 0.3
after=$(export_now)
[ "$before" = "$after" ] || { problem "キャンセル changed the stored settings"; diff <(echo "$before") <(echo "$after") | head; }
[ -e "$entry" ] && problem "キャンセル created the autostart entry"

# "設定(&S)..." again opens on その他, the page shown last: the start-up option and OK.
d=$(open_dialog s) || { problem "the second opening failed"; exit 1; }
xdotool key alt+w
sleep 0.2
xdotool key Return
closed || problem "OK did not close the dialog"
wait_entry || problem "OK with the start-up option created no autostart entry"
opt=$(stored "$p" ClockOption | sed 's/.*dword://')
[ -n "$opt" ] && [ $((16#$opt & 0x40000)) -ne 0 ] || problem "the start-up option was not stored: $opt"

# The title item opens on 情報, where Alt+W does nothing: the entry stays after OK.
d=$(open_dialog Down Return) || { problem "the title item opened no dialog"; exit 1; }
xdotool key alt+w
sleep 0.2
xdotool key Return
closed || problem "OK did not close the dialog"
sleep 0.3
[ -e "$entry" ] || problem "the title item did not open on 情報"

kill -0 "$clock_pid" 2>/dev/null || problem "the clock ended"
kill "$clock_pid" 2>/dev/null
wait_exit "$clock_pid" 10

[ $fail -eq 0 ] && echo "settings dialog: ok"
exit $fail
