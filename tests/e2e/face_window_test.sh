#!/usr/bin/env bash
# The live clock window on the X server shows exactly the face that a full
# paint (--grab) of the same second gives, after several per-second updates
# have arrived: with each second's changed rectangles put straight onto the
# X11 window from memory shared with the server, the same through the
# connection's socket (MARVOLIN_NO_SHARED_UPLOAD=1), and through the
# toolkit's repaint path (MARVOLIN_NO_DIRECT_UPLOAD=1). A wrong pixel layout, a shifted or cut
# rectangle or a part left over from an earlier second gives pixels that no
# second's full paint has; such faults never show in --grab itself.
# The clock is moved on second by second through its test hook, each step
# the ordinary tick of a new second, rather than waited for in real time.
set -euo pipefail
source "$(dirname "$0")/app_common.sh"

start="2026-01-05 14:07"
# Seconds the window may show: the first paint (09), which it must have left
# behind after three steps, up to 25 for a slow machine (the real seconds
# run on as well).
seconds=$(seq -w 9 25)
export MARVOLIN_TEST_CLOCK_SKIP="$work/clock_skip"
# next_second WINDOW: moves the clock on to its next second, which the
# window's tick updates at once, and waits (bounded) for the window to change.
next_second() {
    local before
    before=$(window_sum "$1")
    echo "next second" >"$MARVOLIN_TEST_CLOCK_SKIP"
    kill -USR1 "$pid"
    wait_redrawn "$1" "$before"
}

# reference PROFILE SS: a full paint at second SS, as $work/ref_SS.png over
# black, and $work/mask_SS.png, white where that paint is fully opaque. Only
# those pixels are compared: with no compositor the window's see-through parts
# come back from the X server as whatever lies in the window's pixels, and a
# partly see-through pixel there holds the premultiplied colour.
reference() {
    local g="$work/grab_$2.png"
    "$bin" --profile "$1" --at "$start:$2" --grab "$g" 2>>"$work/clock.log" &&
        convert "$g" -alpha extract -threshold 99.99% "$work/mask_$2.png" &&
        convert "$g" -background black -alpha remove -alpha off \
        "$work/mask_$2.png" -compose multiply -composite "$work/ref_$2.png"
}
# differing CAPTURE SS: the number of opaque pixels of second SS's paint that
# the capture has in another colour. Exact, with no tolerance: an opaque
# pixel's colour goes through either path to the screen unchanged.
differing() {
    convert "$1" -alpha off "$work/mask_$2.png" -compose multiply -composite \
        "$work/ref_$2.png" -metric AE -compare -format '%[distortion]' info:
}

# name:MARVOLIN_NO_DIRECT_UPLOAD:MARVOLIN_NO_SHARED_UPLOAD for the clock.
# Colour art starts at a random colour and the flicker moves and fades the
# window: both off, the face depends only on the time. Each mode's clock has
# a profile of its own with these settings; the full paints, which depend
# only on the settings and the time, are made once from another one.
settings=('"ColorArt"=dword:00000000' '"Flicker"=dword:00000000')
import_values "$work/reference" "${settings[@]}" || { problem "storing the settings failed"; exit 1; }
grabs=()
for s in $seconds; do
    reference "$work/reference" "$s" &
    grabs+=("$!:$s")
done
for g in "${grabs[@]}"; do
    wait "${g%%:*}" || problem "grab at $start:${g#*:} failed"
done
[ "$fail" = 0 ] || exit 1

for mode in shared:: socket::1 toolkit:1:; do
    IFS=: read -r name no_direct no_shared <<<"$mode"
    profile="$work/$name"
    import_values "$profile" "${settings[@]}" || { problem "$name: storing the settings failed"; continue; }

    MARVOLIN_NO_DIRECT_UPLOAD=$no_direct MARVOLIN_NO_SHARED_UPLOAD=$no_shared clock_start "$profile" --at "$start:09"
    pid=$clock_pid
    win=$(wait_for_window "$pid") || { problem "$name: no clock window appeared"; continue; }
    # Three seconds' updates, each waited for. A capture taken while one
    # second's rectangles are still being put (or before the first update
    # came) matches no paint or the first one: the clock moves on a second
    # and a new capture is taken then, at most three in all. A real fault
    # shows in every capture.
    for _ in 1 2 3; do next_second "$win" || break; done
    verdict=""
    for attempt in 1 2 3; do
        [ "$attempt" = 1 ] || next_second "$win" || true
        live="$work/live_$name.png"
        timeout 20 import -silent -window "$win" "$live" || { verdict="the window could not be captured"; continue; }
        size=$(identify -format '%wx%h' "$live") || size="unreadable"
        [ "$size" = "$(identify -format '%wx%h' "$work/grab_09.png")" ] || { verdict="the capture is $size"; continue; }
        matches="" counts=""
        for s in $seconds; do
            n=$(differing "$live" "$s") || n="(no comparison)"
            counts+=" $s:$n"
            [ "$n" = 0 ] && matches+=" $s"
        done
        case "$matches" in
            " 09") verdict="the window still shows its first paint (14:07:09); differing pixels per second:$counts" ;;
            " "[0-9][0-9]) verdict=""; echo "$name: the window shows 14:07:${matches# }"; break ;;
            *) verdict="the capture matches the paints of [${matches# }]; differing pixels per second:$counts" ;;
        esac
    done
    if [ -n "$verdict" ]; then
        kept=$(mktemp -d /tmp/marvolin-face-window.XXXXXX)
        cp "$work"/grab_*.png "$live" "$kept/" 2>/dev/null || true
        problem "$name: $verdict (images kept in $kept)"
    fi
    kill -TERM "$pid" 2>/dev/null || true
    wait_exit "$pid" 10 || true
done

[ "$fail" = 0 ] && echo "face window: ok" || { cat "$work/clock.log"; exit 1; }
