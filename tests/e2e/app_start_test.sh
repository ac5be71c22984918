#!/usr/bin/env bash
# Start-up of the clock under an X server: one window titled "マルボリン" at
# 180,70 sized 290x260 for a fresh profile, see-through around its dial; a
# second start (also with garbage arguments, also two at once) ends with
# status 0 and leaves one window; another profile has its own clock; a window
# stored far off the screen comes back, a tiny size is raised; SIGTERM ends
# the clock like a close and saves. On a Wayland session the clock runs on
# X11 where an X server answers, and says once when none does.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

fresh="$work/fresh"
clock_start "$fresh"
first=$clock_pid
win=$(wait_for_window "$first") || problem "no clock window appeared"
if [ -n "${win:-}" ]; then
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ "$X,$Y" = "180,70" ] || problem "window at $X,$Y, expected 180,70"
    [ "${WIDTH}x${HEIGHT}" = "290x260" ] || problem "window ${WIDTH}x${HEIGHT}, expected 290x260"
    # No panel button by default (NoTaskBarIcon 1).
    xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || problem "the clock has a panel button"
    sleep 1
    import -window root "$work/screen.png"
    corner=$(convert "$work/screen.png" -format '%[pixel:p{180,70}]' info:)
    centre=$(convert "$work/screen.png" -format '%[pixel:p{325,200}]' info:)
    case "$corner" in srgb\(0,0,0\)|black) ;; *) problem "the corner outside the dial is not see-through: $corner" ;; esac
    case "$centre" in srgb\(0,0,0\)|black) problem "nothing painted in the middle of the dial" ;; esac
fi

# Second starts: plain, with garbage, and two at the same instant. A second
# start hands over and ends; one that stays (status 124 of timeout) fails.
timeout 30 "$bin" --profile "$fresh" >/dev/null 2>&1; rc=$?
[ "$rc" = 0 ] || problem "second start ended with $rc"
timeout 30 "$bin" --profile "$fresh" "/wMesTimer" "$(printf '\001\377%%s%%n')" '/wMesTimer 99999999999999 day' >/dev/null 2>&1
rc=$?; [ "$rc" = 0 ] || problem "second start with garbage ended with $rc"
kill -0 "$first" 2>/dev/null || problem "the running clock died"

twin="$work/twin"
"$bin" --profile "$twin" >>"$work/clock.log" 2>&1 & a=$!
"$bin" --profile "$twin" >>"$work/clock.log" 2>&1 & b=$!
pids+=("$a" "$b")
# The one that lost hands over and ends; the other shows its window.
alive=2
for _ in $(seq 300); do
    alive=0
    for p in $a $b; do kill -0 "$p" 2>/dev/null && alive=$((alive + 1)); done
    [ "$alive" -le 1 ] && break
    sleep 0.1
done
[ "$alive" = 1 ] || problem "two starts at once left $alive clocks running"
for p in $a $b; do kill -0 "$p" 2>/dev/null && { wait_for_window "$p" >/dev/null || problem "the clock of two starts at once shows no window"; }; done
count=0
for p in $a $b; do count=$((count + $(clock_windows "$p" | grep -c .))); done
[ "$count" = 1 ] || problem "two starts at once show $count windows"
[ "$(clock_windows "$first" | grep -c .)" = 1 ] || problem "the first clock does not show exactly one window"
for p in $a $b; do kill -TERM "$p" 2>/dev/null; done

# Bad stored geometry: far off the screen, below the smallest size.
lost="$work/lost"
import_values "$lost" '"xPosi"=dword:00007530' '"yPosi"=dword:ffffd8f0' '"xSize"=dword:0000000a' '"ySize"=dword:00000003'
clock_start "$lost"
lostpid=$clock_pid
if w=$(wait_for_window "$lostpid"); then
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "${WIDTH}x${HEIGHT}" = "25x25" ] || problem "tiny size not raised: ${WIDTH}x${HEIGHT}"
    [ "$X,$Y" = "$((1920 - 25 - 5)),3" ] || problem "lost window at $X,$Y, expected 1890,3"
else
    problem "the clock with a lost window did not show"
fi
kill -TERM "$lostpid"

# SIGTERM ends the clock with status 0 and saves in exit mode.
kill -TERM "$first"
wait_exit "$first"
[ "$status" = 0 ] || problem "SIGTERM: status $status"
[ "$(stored "$fresh" xPosi)" = '"xPosi"=dword:000000b4' ] || problem "exit save missing: $(stored "$fresh" xPosi)"
wait_exit "$lostpid"; [ "$status" = 0 ] || problem "lost clock: status $status"

# A Wayland session: with its X server reachable the clock runs on X11 (its
# window is an X window); without one it says once why it cannot.
wayland="$work/wayland"
XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-marvolin-test clock_start "$wayland"
wlpid=$clock_pid
wait_for_window "$wlpid" >/dev/null || problem "on a Wayland session with an X server the clock shows no X window"
kill -TERM "$wlpid"; wait_exit "$wlpid"
notice=$(env -u DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-marvolin-test \
    timeout 30 "$bin" --profile "$work/wayland2" 2>&1 | grep -c 'no X display is reachable')
[ "$notice" = 1 ] || problem "without an X server a Wayland start says so $notice times, not once"

[ "$fail" = 0 ] && echo "app start: ok" || { cat "$work/clock.log"; exit 1; }
