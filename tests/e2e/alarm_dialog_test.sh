#!/usr/bin/env bash
# The alarm dialog as a user works it, on a running clock: "アラーム(&A)..."
# from the menu, a new alarm two minutes ahead (Insert, "&ON", the hour and
# minute lists, a message and a sound file chosen in the file dialog), "OK".
# --alarms lists it; the clock moved on to just before it, it rings with its
# message window; the message window's
# "アラームの設定(&M)..." opens the dialog on that alarm; edits left with
# キャンセル change nothing in the store. The alarm copied there is pasted into
# the clock of another profile, whose --alarms then lists the same alarm.
set -uo pipefail
source "$(dirname "$0")/check_common.sh"

other_pid=""
trap '[ -n "$other_pid" ] && end_process "$other_pid"; cleanup' EXIT

timeout 30 sox -n -r 44100 -c 2 "$work/wake.wav" synth 8 sine 440 vol 0.3 2>/dev/null || problem "sox could not make a sound"
import_alarm '"AlarmON"=dword:00000000' '"AlarmType"=dword:00000002' '"AlarmTime"="1/1,6:0,0"' '"AlarmMES"="first"'

# Keys to the focused dialog are taken in the order sent; only a key that
# opens a window waits for it.
keys() { xdotool key --delay 20 "$@"; }
dialog_title='^マルボリン - アラーム設定$'

start_clock "2026-01-05 10:00:35"
clock=$(wait_clock) || { problem "no clock window"; cat "$work/clock.log"; exit 1; }
open_menu "$clock" || problem "no menu on the clock"
xdotool key a
dialog=$(wait_window "$dialog_title" 20) || { problem "the alarm dialog did not open from the menu"; exit 1; }
take_focus "$dialog" || problem "the alarm dialog has no focus"

# A new alarm after the first (the tree has the focus): on, daily at 10:02.
keys Insert alt+o alt+p Tab Home
keys $(printf 'Down %.0s' $(seq 11))          # 毎時, 0時 ... 10時
keys Tab Home Down Down                           # 02分
keys alt+m
xdotool type --delay 30 "wake up now"
# The file button, focused with its label's key, is pressed a moment later:
# a space sent right behind the focus key opened a chooser that never drew.
keys alt+f
sleep 0.12
keys space
chooser=$(wait_window '^マルボリン・アラーム - ファイル指定$' 20) || problem "no file chooser"
if [ -n "${chooser:-}" ]; then
    take_focus "$chooser" || problem "the file chooser has no focus"
    xdotool key ctrl+a
    xdotool type --delay 20 "$work/wake.wav"
    xdotool key Return
    # A Return that only completed the name leaves the chooser open: once more.
    wait_no_window '^マルボリン・アラーム - ファイル指定$' 3 ||
        { xdotool key Return; wait_no_window '^マルボリン・アラーム - ファイル指定$' 10; }
fi
take_focus "$dialog" || problem "the alarm dialog has no focus after the file chooser"
xdotool key Return   # OK, the default button
wait_no_window "$dialog_title" 10 || problem "OK did not close the dialog"

line=$(run_tool --at "2026-01-05 10:01:00" --alarms | grep 'wake up now')
case "$line" in
*'AM10:02'*'2026年1月5日(月) 午前10時02分'*) ;;
*) problem "--alarms does not show the new alarm: '$line' ($(run_tool --at "2026-01-05 10:01:00" --alarms))" ;;
esac
run_tool --export-registry "$work/after_ok.reg" >/dev/null
tr -d '\r' <"$work/after_ok.reg" | grep -q "\"AlarmFile\"=\"$work/wake.wav\"" || problem "the sound file was not stored"

# The clock moves on to a second before the alarm rather than waiting.
skip_clock "2026-01-05 10:01:59"
if id=$(wait_window '^マルボリン・アラーム$' 40); then
    text=$(message_text "$id")
    case "$text" in *'wake up now'*) ;; *) problem "message text: '$text'" ;; esac

    # The message window leads to the dialog, on the alarm that rang.
    run_tool --export-registry "$work/before.reg" >/dev/null
    open_menu "$id" || problem "no menu on the message window"
    xdotool key m
    if dialog=$(wait_window "$dialog_title" 20); then
        take_focus "$dialog" || problem "the dialog from the message window has no focus"
        xdotool key ctrl+c
        # The clipboard holds the alarm once the dialog has taken the key.
        for _ in $(seq 50); do
            copied=$(timeout 10 /usr/bin/python3 "$src/tests/e2e/app_clipboard.py" 2>/dev/null)
            case "$copied" in *'wake up now'*) break ;; esac
            sleep 0.1
        done
        case "$copied" in *'wake up now'*) ;; *) problem "the dialog did not open on the alarm that rang: '$copied'" ;; esac
        # Edits, then キャンセル (Escape): the store stays as it was.
        keys Insert alt+m
        xdotool type --delay 30 "not kept"
        keys Escape
        wait_no_window "$dialog_title" 10 || problem "キャンセル did not close the dialog"
        run_tool --export-registry "$work/after.reg" >/dev/null
        cmp -s "$work/before.reg" "$work/after.reg" || problem "キャンセル changed the store: $(diff "$work/before.reg" "$work/after.reg" | head -5)"

        # The copied alarm pasted into another profile's clock.
        "$bin" --profile "$work/other" --at "2026-01-05 10:03:00" >"$work/other.log" 2>&1 &
        other_pid=$!
        other=""
        for _ in $(seq 300); do
            other=$(windows_of '^マルボリン$' "$other_pid" | head -1)
            [ -n "$other" ] && break
            sleep 0.2
        done
        if [ -n "$other" ]; then
            open_menu "$other" "$other_pid" || problem "no menu on the other clock"
            xdotool key a
            odialog=""
            for _ in $(seq 100); do
                odialog=$(windows_of "$dialog_title" "$other_pid" | head -1)
                [ -n "$odialog" ] && break
                sleep 0.2
            done
            if [ -n "$odialog" ]; then
                take_focus "$odialog" || problem "the other clock's dialog has no focus"
                keys ctrl+v Return
                # The other clock has stored the pasted alarm once its dialog is closed.
                for _ in $(seq 100); do
                    [ -z "$(windows_of "$dialog_title" "$other_pid")" ] && break
                    sleep 0.1
                done
                pasted=$(timeout 60 "$bin" --profile "$work/other" --at "2026-01-05 10:01:00" --alarms | grep 'wake up now' | cut -f2-)
                # Both rang or will ring next on the same day now.
                want=$(run_tool --at "2026-01-05 10:01:00" --alarms | grep 'wake up now' | cut -f2-)
                [ -n "$pasted" ] && [ "$pasted" = "$want" ] || problem "the pasted alarm differs: '$pasted' vs '$want'"
            else
                problem "the other clock's dialog did not open"
            fi
        else
            problem "no window of the other clock"
        fi
    else
        problem "アラームの設定 did not open the dialog"
    fi
else
    problem "the new alarm did not ring"
    cat "$work/clock.log"
fi
exit $fail
