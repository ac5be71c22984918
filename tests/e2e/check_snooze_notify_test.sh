#!/usr/bin/env bash
# A ringing alarm on the desktop's notification service and the tray, on a
# bus of this test's own with recording stand-ins: one Notify with the
# summary, body and three buttons; the notice's snooze closes the message
# window and stores the put-off ring, which the tray shows; after a restart
# it rings again at its minute; taken back from the tray's menu nothing
# rings; a put-off ring found past the alarm's late limit is dropped; and
# without a notification service the message window shows alone.
set -uo pipefail
source "$(dirname "$0")/check_common.sh"

# The test's own bus with the notification service and the tray's watcher.
marvolin_desktop_standins "$work/desktop.log" || { echo "FAIL: the stand-ins did not start"; exit 1; }
trap 'marvolin_stop_desktop_standins; cleanup' EXIT
desktop() { marvolin_desktop "$@"; }
# Waits up to $2 seconds for a line of the log matching $1.
wait_log() {
    local i
    for i in $(seq $(($2 * 5))); do
        grep -q -- "$1" "$MARVOLIN_DESKTOP_LOG" && return 0
        sleep 0.2
    done
    return 1
}
tray() { timeout 20 /usr/bin/python3 "$src/tests/e2e/tray_client.py" "$tray_name" "$@"; }
# The stored AlarmSnooze of alarm 1, as the export writes it (empty when none is stored).
stored_snooze() {
    run_tool --export-registry "$work/now.reg" >/dev/null
    tr -d '\r' <"$work/now.reg" | awk '/^\[.*\\Alarm\\01\]/{a=1;next} /^\[/{a=0} a' | grep '^"AlarmSnooze"=' | cut -d: -f2
}
# Waits up to $2 seconds for alarm 1's stored put-off ring to be $1.
wait_snooze() {
    local i
    for i in $(seq $(($2 * 5))); do
        [ "$(stored_snooze)" = "$1" ] && return 0
        sleep 0.2
    done
    return 1
}
minute_word() { printf '%08x' $(($(date -u -d "$1" +%s) / 60)); }

timeout 30 sox -n -r 44100 -c 2 "$work/wake.wav" synth 6 sine 440 vol 0.3 2>/dev/null || problem "sox could not make a sound"
# A daily alarm at 10:01 that rings late for at most an hour.
import_alarm '"AlarmON"=dword:00000003' '"AlarmType"=dword:00000002' '"AlarmTime"="1/1,10:1,0"' \
    '"AlarmMES"="起きて"' "\"AlarmFile\"=\"$work/wake.wav\"" '"AlarmATime"="1,4,0,"'
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\r\n'
    printf '"SnoozeMinutes"=dword:00000005\r\n'
} >"$work/settings.reg"
run_tool --import-registry "$work/settings.reg" >/dev/null || problem "settings import failed"

# 1. The ring: one notice, the tray entry registered.
start_at "2026-01-05 10:01"
if id=$(wait_window '^マルボリン・アラーム$' 30); then
    wait_log '^Notify ' 10 || problem "no Notify"
    [ "$(grep -c '^Notify ' "$MARVOLIN_DESKTOP_LOG")" = 1 ] || problem "not one Notify: $(cat "$MARVOLIN_DESKTOP_LOG")"
    notice=$(grep '^Notify ' "$MARVOLIN_DESKTOP_LOG")
    for want in 'summary=マルボリン - アラーム body=午前10時01分 です。\n起きて actions=' \
        'actions=stop:止める|snooze:スヌーズ|settings:設定に移動 urgency=2 resident=true' 'image=48x48'; do
        case "$notice" in *"$want"*) ;; *) problem "the notice lacks '$want': $notice" ;; esac
    done
    nid=$(sed -n 's/^Notify id=\([0-9]*\) .*/\1/p' "$MARVOLIN_DESKTOP_LOG" | head -1)
    wait_log '^RegisterStatusNotifierItem ' 10 || problem "the tray entry did not register"
    tray_name=$(sed -n 's/^RegisterStatusNotifierItem //p' "$MARVOLIN_DESKTOP_LOG" | head -1)

    # 2. The notice's snooze: the window goes, the notice is withdrawn, the ring waits for 10:06.
    desktop InvokeAction uint32:"$nid" string:snooze >/dev/null
    wait_no_window '^マルボリン・アラーム$' 10 || problem "the message window stayed after the snooze"
    wait_log "^CloseNotification id=$nid" 10 || problem "the notice was not withdrawn"
    wait_snooze "$(minute_word '2026-01-05 10:06')" 10 || problem "AlarmSnooze is '$(stored_snooze)', not 10:06"
    tip=$(tray tooltip)
    case "$tip" in *"スヌーズ中：午前10時06分"*) ;; *) problem "the tray's tooltip: '$tip'" ;; esac
    # The menu is read whole first: a grep that stops at its match would
    # close the pipe on the client still printing, and pipefail counts that.
    menu=$(tray menu)
    grep -qx 'スヌーズ中：午前10時06分 (アラーム1 起きて)' <<<"$menu" || problem "the tray's menu: $menu"
else
    problem "no alarm window"
    cat "$work/clock.log"
fi
stop_clock

# 3. A restart keeps the put-off ring, which rings at its minute and is then gone.
: >"$MARVOLIN_DESKTOP_LOG"
start_at "2026-01-05 10:06"
if id=$(wait_window '^マルボリン・アラーム$' 30); then
    text=$(message_text "$id")
    [ "$text" = $'マルボリン・アラーム\n午前10時06分 です。\n起きて' ] || problem "snoozed message text: '$text'"
    wait_snooze 00000000 10 || problem "the put-off ring stayed stored after it rang"
    # Snoozed again from the notice, then taken back from the tray's menu.
    wait_log '^Notify ' 10 || problem "no Notify for the put-off ring"
    nid=$(sed -n 's/^Notify id=\([0-9]*\) .*/\1/p' "$MARVOLIN_DESKTOP_LOG" | tail -1)
    desktop InvokeAction uint32:"$nid" string:snooze >/dev/null
    wait_snooze "$(minute_word '2026-01-05 10:11')" 10 || problem "the second snooze is '$(stored_snooze)'"
    wait_log '^RegisterStatusNotifierItem ' 10
    tray_name=$(sed -n 's/^RegisterStatusNotifierItem //p' "$MARVOLIN_DESKTOP_LOG" | tail -1)
    tray click 'スヌーズ中：午前10時11分 (アラーム1 起きて)' 'スヌーズを取り消す' || problem "no cancel entry in the tray"
    wait_snooze 00000000 10 || problem "the tray's cancel left '$(stored_snooze)'"
else
    problem "the put-off ring did not ring after the restart"
    cat "$work/clock.log"
fi
stop_clock

# 4. Taken back, nothing rings at 10:11: the clock moved on to the minute
# at once (its skip hook), and three seconds for a ring to show.
start_at "2026-01-05 10:11" || problem "no clock at 10:10"
wait_window '^マルボリン・アラーム$' 3 >/dev/null && problem "a ring taken back rang"
stop_clock

# 5. Put off to 10:20 and found at 18:30, beyond the hour the alarm rings late: dropped.
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s\\01]\r\n' "$key"
    printf '"AlarmSnooze"=dword:%s\r\n' "$(minute_word '2026-01-05 10:20')"
} >"$work/late.reg"
run_tool --import-registry "$work/late.reg" >/dev/null || problem "import of the late ring failed"
start_clock "2026-01-05 18:30:00"
wait_clock >/dev/null || problem "no clock at 18:30"
wait_snooze 00000000 15 || problem "the late put-off ring stayed: '$(stored_snooze)'"
[ -z "$(windows_of '^マルボリン・アラーム$')" ] || problem "a put-off ring past the late limit rang"
stop_clock

# 6. Without a notification service the message window shows alone.
desktop Remove string:org.freedesktop.Notifications >/dev/null
: >"$MARVOLIN_DESKTOP_LOG"
start_at "2026-01-06 10:01"
wait_window '^マルボリン・アラーム$' 30 >/dev/null || problem "no message window without a notification service"
grep -q '^Notify ' "$MARVOLIN_DESKTOP_LOG" && problem "a notice went to a service that is gone"
grep -qi 'notif\|dbus' "$work/clock.log" && problem "the clock complained: $(cat "$work/clock.log")"
stop_clock
exit $fail
