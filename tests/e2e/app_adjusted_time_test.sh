#!/usr/bin/env bash
# With --at and an adjustment offset of one hour stored, the clock shows its
# own time: the date-and-time copy (double-click with DlkClick 1) holds the
# adjusted time with the "." mark; without an offset there is no mark. With
# era years on (JisFont 3) the running clock's date line holds the era year.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"
clip="$(dirname "$0")/app_clipboard.py"

copy_text() {  # $1 profile [$2 clock time]; prints the clipboard text after a double-click
    clock_start "$1" --at "${2:-2025-01-01 10:00:00}"
    local pid=$clock_pid win
    win=$(wait_for_window "$pid") || { problem "no clock window"; return; }
    sleep 1.5
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 2 --delay 80 1
    sleep 0.5
    /usr/bin/python3 "$clip" || echo "(no clipboard)"
    kill -TERM "$pid"
    wait_exit "$pid"
}

adjusted="$work/adjusted"
import_values "$adjusted" '"DlkClick"=dword:00000001' '"DefTime"=dword:00000e10' '"DefTime2"=dword:00000000'
text=$(copy_text "$adjusted")
echo "copied: $text"
case "$text" in *2025*) ;; *) problem "no date in the copy: $text" ;; esac
case "$text" in *11:0[0-9]*) ;; *) problem "the copy does not show the adjusted 11:0x: $text" ;; esac
case "$text" in *.) ;; *) problem "the adjusted time has no \".\" mark: $text" ;; esac
[ "$(stored "$adjusted" DefTime)" = '"DefTime"=dword:00000e10' ] || problem "offset not kept: $(stored "$adjusted" DefTime)"

plain="$work/plain"
import_values "$plain" '"DlkClick"=dword:00000001'
text=$(copy_text "$plain")
echo "copied: $text"
case "$text" in *10:0[0-9]*) ;; *) problem "the copy does not show 10:0x: $text" ;; esac
case "$text" in *.) problem "a clock without offset has the \".\" mark: $text" ;; esac

era="$work/era"
import_values "$era" '"DlkClick"=dword:00000001' '"JisFont"=dword:00000003'
text=$(copy_text "$era" "2026-01-05 14:07:09")
echo "copied: $text"
case "$text" in *令和8年*) ;; *) problem "the running clock does not show the era year 令和8年: $text" ;; esac
case "$text" in *2026*) problem "the running clock shows the western year with eras on: $text" ;; esac

[ "$fail" = 0 ] && echo "app adjusted time: ok" || { cat "$work/clock.log"; exit 1; }
