#!/usr/bin/env bash
# The look pages of a running clock's settings dialog, used from the keyboard
# and the mouse: the hour hand's colour on 色と文字, its shape on 時計の表示 and
# the date format on 時計の文字. キャンセル stores nothing and puts the live
# settings back (a later "OK" stores the old values); "OK" stores the changes,
# and a grab of the profile shows them on the face.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

p="$work/profile"
# The rim colour and the blend would tint the hands; without them a hand's
# pixels are exactly its colour.
plain=('"ColorArt"=dword:00000000' '"BlendAlpha"=dword:00000000')
old=('"HourHandColor"="0,255,0"' '"HardHourStyle"=dword:00000007' '"Date"=dword:00000004')
new=('"HourHandColor"="255,0,255"' '"HardHourStyle"=dword:00000003' '"Date"=dword:00000002')
import_values "$p" "${plain[@]}"
export XDG_CONFIG_HOME="$work/config"
clock_start "$p"
win=$(wait_for_window "$clock_pid") || { problem "no clock window"; exit 1; }

dialog_window() { titled_window "マルボリン - 設定"; }
# closed: until the dialog is unmapped; it has stored its values (or put the
# live settings back) before it hides.
closed() {
    for _ in $(seq 50); do
        dialog_window >/dev/null || return 0
        sleep 0.1
    done
    return 1
}
# open_dialog: the menu's title item, which always opens the dialog on 情報.
# The keys wait for the menu to be mapped (the right click is sent again
# when a clock still starting up let it pass), the changes for the dialog
# to have the keyboard focus.
# Each opening clicks a place of its own: two right clicks on one place in
# quick succession would make a double click, which opens no menu.
openings=0
open_dialog() {
    local shown try
    shown=$(shown_count)
    for try in 1 2 3; do
        openings=$((openings + 1))
        eval "$(xdotool getwindowgeometry --shell "$win")"
        xdotool mousemove $((X + WIDTH / 2 + openings % 3 * 20 - 20)) $((Y + HEIGHT / 2)) click 3
        wait_shown_count "$shown" 3 && break
        echo "the menu did not open at try $try" >&2
    done
    xdotool key Down Return
    for _ in $(seq 100); do
        dialog=$(dialog_window) && { wait_focus "$dialog" || echo "the dialog has no focus" >&2; return 0; }
        sleep 0.1
    done
    return 1
}
# click_in DX DY: a click at that place of the dialog. The selector's buttons
# stand at fixed places below the dialog's top edge (at the test server's
# 96 dpi), the dialog's buttons at its bottom right corner, however wide the
# page makes the dialog.
click_in() {
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    local x=$1 y=$2
    [ "$x" -lt 0 ] && x=$((WIDTH + x))
    [ "$y" -lt 0 ] && y=$((HEIGHT + y))
    xdotool mousemove $((X + x)) $((Y + y)) click 1
}
# choose_page FROM_Y TO_Y: the selector's button at TO_Y, clicked until the
# button at FROM_Y (the page shown so far) is drawn released: the page
# chosen is shown. A click that comes while the dialog is still taking over
# from the menu can pass unseen; it is sent again then.
choose_page() {
    local before
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    before=$(button_sum "$1")
    for _ in 1 2 3; do
        click_in 70 "$2"
        for _ in $(seq 100); do
            [ "$(button_sum "$1")" != "$before" ] && return 0
            sleep 0.05
        done
        echo "the page at $2 was not shown after a click" >&2
    done
    problem "the page at $2 was not shown"
}
# button_sum Y: a checksum of the selector's button drawn around that row.
button_sum() {
    timeout 10 xwd -silent -id "$dialog" 2>/dev/null | convert xwd:- -crop "120x16+10+$(($1 - 8))" +repage rgb:- 2>/dev/null | md5sum
}
# Keys and clicks go to the dialog, which takes them in the order sent: a
# page chosen with a click is shown before the keys after the click act.
keys() { xdotool key --delay 20 "$@"; }
# settled: waits until the dialog has acted on everything sent to it (and
# has taken the size of the page shown): the date list's pop-up, opened
# with the last key, is mapped; it is closed again.
settled() {
    local shown
    shown=$(shown_count)
    keys alt+Down
    wait_shown_count "$shown" || problem "the date list did not open"
    keys Escape
    for _ in $(seq 200); do
        [ "$(shown_count)" -gt "$shown" ] || return 0
        sleep 0.05
    done
    problem "the date list did not close"
}

# make_changes: the three changes, as a user makes them.
make_changes() {
    # 色と文字: "文字設定(&F):" focuses the font list; six steps back lie the
    # tree (the pick button, the three bars and the RGB mode in between). Four
    # entries below 背景 is 短針; its bars red to the end, green to the start,
    # blue to the end give (255, 0, 255).
    choose_page 26 60
    keys alt+f shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Down Down Down Down
    keys Tab Tab End Tab Home Tab End
    # 時計の表示: from "数字の大きさ(&N)" two steps on is the hour hand's shape
    # list; its fourth item is the bar (shape 4).
    choose_page 60 122
    keys alt+n Tab Tab Home Down Down Down
    # 時計の文字: "日付(&D):" and its third item, "月/日/年 週".
    choose_page 122 153
    keys alt+d Home Down Down
    settled
}

export_now() { timeout 60 "$bin" --profile "$p" --export-registry; }
grab_now() { timeout 60 "$bin" --profile "$p" --grab "$1" --at "2026-05-05 03:00:00" 2>>"$work/grab.log"; }
# expect_stored WHEN LINES...: each value is stored as the line gives it.
expect_stored() {
    local when=$1 v name
    shift
    for v in "$@"; do
        name=${v#\"}
        name=${name%%\"*}
        stored "$p" "$name" | grep -qxF "$v" || problem "$when: $(stored "$p" "$name") instead of $v"
    done
}
pixel() { convert "$1" -crop "1x1+$2+$3" +repage -format '%[fx:int(255*u.r)],%[fx:int(255*u.g)],%[fx:int(255*u.b)]' info:; }

grab_now "$work/before.png" || problem "no grab before: $(cat "$work/grab.log")"
before=$(export_now)

# キャンセル (the button) after the changes: nothing is stored.
open_dialog || { problem "the title item opened no dialog"; exit 1; }
make_changes
click_in -42 -23
closed || problem "キャンセル did not close the dialog"
[ "$before" = "$(export_now)" ] || { problem "キャンセル changed the stored settings"; diff <(echo "$before") <(export_now) | head; }
grab_now "$work/cancelled.png"
cmp -s "$work/before.png" "$work/cancelled.png" || problem "the face changed after キャンセル"

# "OK" without changes stores the live settings: キャンセル has put them back.
open_dialog || { problem "the second opening failed"; exit 1; }
keys Return
closed || problem "OK did not close the dialog"
expect_stored "after キャンセル and OK" "${old[@]}"
grab_now "$work/kept.png"
cmp -s "$work/before.png" "$work/kept.png" || problem "the face differs after キャンセル and OK"

# The changes and "OK" (Return: the default button): stored and shown.
open_dialog || { problem "the third opening failed"; exit 1; }
make_changes
keys Return
closed || problem "OK did not close the dialog"
expect_stored "after OK" "${new[@]}"
grab_now "$work/after.png" || problem "no grab after OK: $(cat "$work/grab.log")"
# At three o'clock the hour hand lies along row 130 from the centre (145, 130)
# to its tip near x = 209, about 11 pixels to either side at its widest. The
# oval of the default shape narrows to a point at the tip; the bar keeps its
# width there.
for x in 155 165 175 185 195 205; do
    [ "$(pixel "$work/before.png" $x 130)" = "0,255,0" ] || problem "no green hour hand at ($x, 130) before"
    [ "$(pixel "$work/after.png" $x 130)" = "255,0,255" ] ||
        problem "the hour hand at ($x, 130) is $(pixel "$work/after.png" $x 130), not 255,0,255"
done
for y in 122 138; do
    [ "$(pixel "$work/before.png" 205 $y)" != "0,255,0" ] || problem "the oval is already wide at (205, $y)"
    [ "$(pixel "$work/after.png" 205 $y)" = "255,0,255" ] || problem "the hour hand is no bar at (205, $y)"
done
# The whole face is the one drawn from the three values alone: the date
# format too, and nothing else changed.
import_values "$work/reference" "${plain[@]}" "${new[@]}"
timeout 60 "$bin" --profile "$work/reference" --grab "$work/reference.png" --at "2026-05-05 03:00:00" 2>>"$work/grab.log"
cmp -s "$work/after.png" "$work/reference.png" ||
    problem "the face after OK differs from the face of the three values: $(compare -metric AE "$work/after.png" "$work/reference.png" null: 2>&1) pixels"
cmp -s "$work/before.png" "$work/after.png" && problem "the face did not change"

kill -0 "$clock_pid" 2>/dev/null || problem "the clock ended"
kill "$clock_pid" 2>/dev/null
wait_exit "$clock_pid" 10

[ $fail -eq 0 ] && echo "settings look pages: ok"
exit $fail
