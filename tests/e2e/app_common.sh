# Helpers of the clock's end-to-end tests (sourced). Starts the test services
# when the caller has not (a run outside test.sh), and always an X server of
# the test's own: these tests move the pointer and look at the screen, which
# other tests running at the same time must not disturb. Offers starting the
# clock, finding its windows and reading the store.
bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
src=${MARVOLIN_SOURCE_DIR:?MARVOLIN_SOURCE_DIR is not set}
# shellcheck source=../../tools/test_services.sh
source "$src/tools/test_services.sh"
own_services=0
if [ -z "${DISPLAY:-}" ] || [ -z "${MARVOLIN_TEST_RUNTIME:-}" ]; then
    start_test_services
    own_services=1
fi
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    marvolin_stop_private_display
    rm -rf "$work"
    [ "$own_services" = 1 ] && stop_test_services
    return 0
}
trap cleanup EXIT
# A private display.
marvolin_private_display "$work/xvfb.log" || { echo "FAIL: no private X server"; cat "$work/xvfb.log"; exit 1; }
fail=0
problem() { echo "FAIL: $*"; fail=1; }

# titled_window TITLE: the shown window of the clock with exactly that title (the
# names are compared in bash, so that a title is never read as a pattern).
titled_window() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$clock_pid" --name . 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
    done
    return 1
}
# clock_start PROFILE [ARGS...]: starts a clock in the background; sets $clock_pid.
clock_start() {
    local profile=$1; shift
    "$bin" --profile "$profile" "$@" >>"$work/clock.log" 2>&1 &
    clock_pid=$!
    pids+=("$clock_pid")
}
# clock_windows PID: the ids of the mapped windows titled "マルボリン" of that process.
clock_windows() {
    timeout 10 xdotool search --all --onlyvisible --pid "$1" --name '^マルボリン$' 2>/dev/null || true
}
# wait_for_window PID: waits up to 60 s (a busy machine starts slowly) for the
# clock's window; prints its id. Gives up at once when the clock has ended.
wait_for_window() {
    local i w
    for i in $(seq 600); do
        kill -0 "$1" 2>/dev/null || { echo "the clock (process $1) ended:" >&2; cat "$work/clock.log" >&2; return 1; }
        w=$(clock_windows "$1" | head -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}
# stored PROFILE NAME: the stored line of a value, as --export-registry writes it.
stored() { timeout 60 "$bin" --profile "$1" --export-registry | tr -d '\r' | grep -m1 "^\"$2\"=" || true; }
# import PROFILE LINES...: stores values in the program's key.
import_values() {
    local profile=$1; shift
    { printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\r\n'
      printf '%s\r\n' "$@"; } >"$work/import.reg"
    timeout 60 "$bin" --profile "$profile" --import-registry "$work/import.reg" >/dev/null
}
# wait_exit PID [SECONDS]: waits (30 s by default) for the process to end; sets $status to its
# exit status, or "timeout".
wait_exit() {
    local i limit=${2:-30}
    status=timeout
    for i in $(seq $((limit * 10))); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            status=$?
            return 0
        fi
        sleep 0.1
    done
}
# menu_exit WINDOW: chooses "終了(&X)" in the clock's pop-up menu.
# popup_menu WINDOW: opens the clock's pop-up menu with a right click on the window's middle.
# Waits for the clock's second window titled "マルボリン" (its report after
# a hand-over) and closes it with Return; says `what` when none comes.
close_clock_report() {
    local what="$1" box=""
    for _ in $(seq 200); do
        box=$(timeout 10 xdotool search --all --onlyvisible --pid "$clock_pid" --name '^マルボリン$' 2>/dev/null | tail -n +2 | head -1)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || problem "$what"
    [ -n "$box" ] && press_key "$box" Return
}
# press_key WINDOW KEY: gives the window the focus and presses the key through
# the X server's test input. A key sent to the window itself (--window) loses
# its release when the press closes the window: the server then holds the key
# down and repeats it into whatever window comes next (a later message closes
# as it opens).
press_key() {
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null
    timeout 10 xdotool key "$2" 2>/dev/null
}

popup_menu() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
}
# open_popup WINDOW [PARTS]: opens the pop-up menu of a window of the clock
# (a right click on its middle, or 1/PARTS of its width in) and waits (bounded) until
# it is mapped, so that its keys can be typed at once; sets $popup_window to
# the menu's window. The click is sent again when no menu came. Each click
# lands a little aside from the one before: two quick clicks in one place
# make a double click, which is not a menu.
popup_clicks=0
open_popup() {
    local before try w
    before=" $(shown_windows | tr '\n' ' ') "
    for try in 0 1 2; do
        eval "$(xdotool getwindowgeometry --shell "$1")"
        popup_clicks=$((popup_clicks + 1))
        xdotool mousemove $((X + WIDTH / ${2:-2} + popup_clicks % 3 * 20 - 20)) $((Y + HEIGHT / 2)) click 3
        for _ in $(seq 60); do
            for w in $(shown_windows); do
                [[ "$before" == *" $w "* ]] || { popup_window=$w; return 0; }
            done
            sleep 0.05
        done
    done
    return 1
}
# wait_popup_closed: until the menu opened last is unmapped (up to 10 s), so
# that the next click reaches the clock rather than a closing menu.
wait_popup_closed() {
    for _ in $(seq 200); do
        timeout 10 xwininfo -id "$popup_window" 2>/dev/null | grep -q 'IsViewable' || return 0
        sleep 0.05
    done
    return 1
}
menu_exit() {
    open_popup "$1"
    xdotool key x
}

# The conditions a test waits on instead of fixed pauses, each bounded (10 s).
# shown_count: how many windows of the clock are mapped (its pop-up menu included).
shown_windows() { timeout 10 xdotool search --all --onlyvisible --pid "$clock_pid" --class . 2>/dev/null; }
shown_count() { shown_windows | wc -l; }
# wait_shown_count N [SECONDS]: until more than N windows of the clock are
# mapped, as once a pop-up menu has opened (up to 10 s).
wait_shown_count() {
    for _ in $(seq $((${2:-10} * 20))); do
        [ "$(shown_count)" -gt "$1" ] && return 0
        sleep 0.05
    done
    return 1
}
# wait_focus WINDOW: until that window has the keyboard focus, so that keys
# typed next reach it.
wait_focus() {
    for _ in $(seq 200); do
        [ "$(timeout 10 xdotool getwindowfocus -f 2>/dev/null)" = "$1" ] && return 0
        sleep 0.05
    done
    return 1
}
# window_sum WINDOW: a checksum of what the window shows now.
window_sum() { timeout 10 xwd -silent -id "$1" 2>/dev/null | md5sum | cut -d' ' -f1; }
# wait_settled WINDOW: until the window shows the same twice in a row, a
# tenth of a second apart (drawn whole after it opened or changed).
wait_settled() {
    local last="" now
    for _ in $(seq 100); do
        now=$(window_sum "$1")
        [ "$now" = "$last" ] && return 0
        last=$now
        sleep 0.1
    done
    return 1
}
# wait_redrawn WINDOW SUM: until the window shows something other than it
# showed when SUM was taken (a page changed, a list opened).
wait_redrawn() {
    for _ in $(seq 200); do
        [ "$(window_sum "$1")" != "$2" ] && return 0
        sleep 0.05
    done
    return 1
}
# wait_screen_change PICTURE GEOMETRY [SECONDS]: until the screen's part
# GEOMETRY (WxH+X+Y) differs from PICTURE, taken of it before (a tooltip
# shown, up to 5 s by default).
# screen_settled GEOMETRY FILE: waits (bounded) until two pictures of the
# screen's part in a row are the same, and leaves the last one in FILE (a
# menu or a tooltip drawn whole).
screen_settled() {
    local last=""
    for _ in $(seq 50); do
        timeout 10 import -window root -crop "$1" "$2" 2>/dev/null || return 1
        [ -n "$last" ] && [ "$(compare -metric AE "$last" "$2" null: 2>&1)" = 0 ] && return 0
        cp "$2" "$work/settled_last.png"
        last="$work/settled_last.png"
        sleep 0.05
    done
    return 1
}
wait_screen_change() {
    for _ in $(seq $((${3:-5} * 10))); do
        timeout 10 import -window root -crop "$2" "$work/screen_now.png" 2>/dev/null &&
            [ "$(compare -metric AE "$1" "$work/screen_now.png" null: 2>&1)" != 0 ] && return 0
        sleep 0.1
    done
    return 1
}
