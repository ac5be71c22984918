#!/usr/bin/env bash
# Scripting the clock on the session bus and from the command line. On a bus
# of this test's own (with the recording stand-ins, and a service folder that
# starts the clock of the test's profile): an alarm added with --add-alarm
# before any clock runs is in --alarms --json with its weekday ring; the
# first call starts the clock; every method of jp.dornwerk.Marvolin1 is
# called with gdbus; invalid fields are InvalidArgs and change nothing;
# 100 parallel AddAlarm calls give 100 alarms that the store holds too; the
# command line goes through the running clock; the signals come.
set -uo pipefail
source "$(dirname "$0")/check_common.sh"

profile="$work/profile"
run() { timeout 60 "$bin" --profile "$profile" "$@"; }
# The clock's time: Monday 2027-01-04, 08:00:57 in Tokyo.
start_at="2027-01-04 08:00:57"
tool_at="2027-01-04 08:00:00"
epoch() { TZ=Asia/Tokyo date -d "$1" +%s; }

# A bus whose only service folder is this test's: a call for the clock's
# name starts the clock of the test's profile.
mkdir -p "$work/services"
cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <servicedir>$work/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
cat >"$work/services/jp.dornwerk.Marvolin.service" <<EOF
[D-BUS Service]
Name=jp.dornwerk.Marvolin
Exec=$bin --profile $profile --at "$start_at"
EOF
# The clock that the bus starts takes its environment from the bus.
export MARVOLIN_LOGIN1_BUS=session
eval "$(timeout 20 dbus-launch --sh-syntax --config-file="$work/bus.conf")"
bus_pid=$DBUS_SESSION_BUS_PID
export DBUS_SESSION_BUS_ADDRESS
export MARVOLIN_STANDIN_LOG="$work/dbus_calls.log"
: >"$MARVOLIN_STANDIN_LOG"
/usr/bin/python3 "$src/tools/dbus_standins.py" >"$work/standins.log" 2>&1 &
standins_pid=$!
for _ in $(seq 300); do marvolin_standins_ready && break; sleep 0.1; done
marvolin_standins_ready || { echo "FAIL: no stand-ins on the test's bus"; exit 1; }

# gd METHOD ARGS...: one call of the clock's interface; its reply or error on standard output.
gd() {
    local m=$1
    shift
    timeout 60 gdbus call --session --timeout 50 --dest jp.dornwerk.Marvolin --object-path /jp/dornwerk/Marvolin \
        --method "jp.dornwerk.Marvolin1.$m" "$@" 2>&1
}
# The alarms of ListAlarms as JSON lines (number, on, description, next, message, fields).
list_json() {
    gd ListAlarms | /usr/bin/python3 -c '
import json, sys
from gi.repository import GLib
value = GLib.Variant.parse(None, sys.stdin.read(), None, None).unpack()[0]
for n, on, desc, nxt, msg, fields in value:
    print(json.dumps({"number": n, "on": on, "description": desc, "next": nxt, "message": msg, **fields},
                     ensure_ascii=False))'
}
alarm_of() { list_json | /usr/bin/python3 -c "
import json, sys
for line in sys.stdin:
    a = json.loads(line)
    if a['number'] == $1: print(line.strip())"; }
field() { /usr/bin/python3 -c "import json, sys; print(json.loads(sys.stdin.read() or 'null')['$1'])"; }

# --- Without a running clock: the tool writes the store. ------------------
out=$(run --at "$tool_at" --add-alarm "07:30" --repeat weekdays --days 月水金 --message 会議) ||
    problem "--add-alarm without a clock ended with $?"
echo "$out"
case "$out" in "alarm 101 "*" added: next ring 2027-01-06 07:30") ;; *) problem "--add-alarm printed: $out" ;; esac
run --at "$tool_at" --alarms --json >"$work/alarms.json" || problem "--alarms --json ended with $?"
/usr/bin/python3 - "$work/alarms.json" "$(epoch '2027-01-06 07:30')" <<'EOF' || problem "--alarms --json: see above"
import json, sys
alarms = json.load(open(sys.argv[1]))
mine = [a for a in alarms if a["message"] == "会議"]
assert len(mine) == 1, alarms
a = mine[0]
assert (a["number"], a["on"], a["repeat"], a["days"], a["time"]) == (101, True, "weekdays", "mon,wed,fri", "07:30"), a
assert a["next"] == int(sys.argv[2]), (a["next"], sys.argv[2])
assert all(x["on"] for x in alarms), "an alarm that is off is listed"
EOF
# Bad command lines change nothing and say why.
before=$(run --export-registry)
while IFS='|' read -r args want; do
    eval "set -- $args"
    err=$(run --at "$tool_at" "$@" 2>&1 >/dev/null)
    status=$?
    [ "$status" = 1 ] || problem "$args: status $status, expected 1"
    case "$err" in *"$want"*) ;; *) problem "$args: '$err' does not name $want" ;; esac
done <<'EOF'
--add-alarm 7:3|time:
--add-alarm "2020-01-01 07:30"|time:
--add-alarm 07:30 --repeat fortnightly|repeat:
--add-alarm 07:30 --repeat weekdays|days:
--add-alarm 07:30 --repeat weekdays --days 月x|days:
--add-alarm 07:30 --group 11|group:
--add-alarm 07:30 --sound no-such-file.wav|--sound
--remove-alarm 999|number:
--timer 0s|--timer
--timer 3x|--timer
EOF
[ "$(run --export-registry)" = "$before" ] || problem "a refused command line changed the store"
# A countdown stored for the clock's next start, which resumes it.
out=$(run --at "$tool_at" --timer 10m) || problem "--timer without a clock ended with $?"
case "$out" in "timer 10分 stored, ending 2027-01-04 08:10:00 "*) ;; *) problem "--timer without a clock printed: $out" ;; esac
# An alarm that rings one minute after the tool's time, three seconds after the clock's start.
run --at "$tool_at" --add-alarm "2027-01-04 08:01" --message 鳴りました >/dev/null || problem "the ringing alarm was not added"

# --- The first call starts the clock. -------------------------------------
dbus-monitor --session "type='signal',interface='jp.dornwerk.Marvolin1'" >"$work/signals.log" 2>&1 &
monitor_pid=$!
folder=$(gd ProfileFolder)
[ "$folder" = "('$profile',)" ] || problem "ProfileFolder: $folder"
clock_pid=$(timeout 10 gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID jp.dornwerk.Marvolin | grep -o '[0-9]\+' | tail -1)
[ -n "$clock_pid" ] || { problem "no clock owns jp.dornwerk.Marvolin"; exit 1; }
wait_clock >/dev/null || problem "the started clock shows no window"
# The clock serves the interface that the installed description gives.
timeout 30 gdbus introspect --session --dest jp.dornwerk.Marvolin --object-path /jp/dornwerk/Marvolin --xml \
    >"$work/introspect.xml" || problem "no introspection"
/usr/bin/python3 - "$work/introspect.xml" "$src/res/dbus/jp.dornwerk.Marvolin1.xml" <<'EOF' || problem "the served interface differs from its description"
import sys
import xml.etree.ElementTree as ET
def members(path):
    iface = [i for i in ET.parse(path).getroot().iter("interface") if i.get("name") == "jp.dornwerk.Marvolin1"][0]
    def args(m, direction):
        default = "out" if m.tag == "signal" else "in"
        return [a.get("type") for a in m.iter("arg") if a.get("direction", default) == direction]
    return {(m.tag, m.get("name")): (args(m, "in"), args(m, "out")) for m in iface if m.tag in ("method", "signal")}
served, described = members(sys.argv[1]), members(sys.argv[2])
if served != described:
    print("served:   ", served, "\ndescribed:", described)
    sys.exit(1)
EOF
wait_signal() {  # $1 pattern, $2 seconds
    for _ in $(seq $(($2 * 5))); do grep -q "$1" "$work/signals.log" && return 0; sleep 0.2; done
    return 1
}
left=$(gd TimerRemaining | grep -o -- '-\?[0-9]\+')
{ [ "${left:-0}" -gt 480 ] && [ "$left" -le 543 ]; } || problem "the stored countdown did not resume: $left s left"
# The clock moves on to a second before the alarm's minute (its skip hook)
# rather than running there in real time.
skip_clock "2027-01-04 08:00:59"
skipped_at=$EPOCHSECONDS
wait_signal 'member=AlarmRang' 60 || problem "no AlarmRang signal"
grep -A2 'member=AlarmRang' "$work/signals.log" | grep -q '鳴りました' || problem "AlarmRang without its message: $(cat "$work/signals.log")"

# --- Every method against the running clock. ------------------------------
count() { list_json | grep -c .; }
n0=$(count)
[ "$n0" = 102 ] || problem "ListAlarms: $n0 alarms, expected 102"
reply=$(gd AddAlarm "{'time': <'07:30'>, 'repeat': <'daily'>, 'message': <'起きる'>}")
[ "$reply" = "(uint32 103,)" ] || problem "AddAlarm: $reply"
a=$(alarm_of 103)
[ "$(field next <<<"$a")" = "$(epoch '2027-01-05 07:30')" ] || problem "the daily 07:30 alarm: $a"
[ "$(field repeat <<<"$a")" = daily ] || problem "the daily alarm's repeat: $a"
wait_signal 'member=AlarmsChanged' 10 || problem "no AlarmsChanged signal after AddAlarm"

# Invalid fields: InvalidArgs naming the field, and nothing changes.
before=$(run --export-registry)
while IFS='|' read -r fields want; do
    err=$(gd AddAlarm "$fields")
    case "$err" in *org.freedesktop.DBus.Error.InvalidArgs*"$want"*) ;; *) problem "AddAlarm $fields: $err" ;; esac
done <<'EOF'
{'time': <'24:00'>}|time:
{'time': <int32 730>}|time:
{'repeat': <'daily'>}|time:
{'time': <'07:30'>, 'repeat': <'weekly'>}|repeat:
{'time': <'07:30'>, 'repeat': <'weekdays'>, 'days': <'someday'>}|days:
{'time': <'07:30'>, 'group': <0>}|group:
{'time': <'07:30'>, 'zone': <9>}|zone:
{'time': <'07:30'>, 'file': <'relative.wav'>}|file:
{'time': <'07:30'>, 'wake': <'yes'>}|wake:
{'time': <'07:30'>, 'colour': <'red'>}|colour:
EOF
for call in "SetAlarmOn 999 true" "RemoveAlarm 0" "StartTimer 0" "ShowWindow nowhere"; do
    # shellcheck disable=SC2086
    err=$(gd $call)
    case "$err" in *org.freedesktop.DBus.Error.InvalidArgs*) ;; *) problem "$call: $err" ;; esac
done
[ "$(count)" = 103 ] || problem "a refused call changed the clock's alarms"
[ "$(run --export-registry)" = "$before" ] || problem "a refused call changed the store"

gd SetAlarmOn 103 false >/dev/null
a=$(alarm_of 103)
{ [ "$(field on <<<"$a")" = False ] && [ "$(field next <<<"$a")" = 0 ]; } || problem "SetAlarmOn false: $a"
gd SetAlarmOn 103 true >/dev/null
[ "$(field on <<<"$(alarm_of 103)")" = True ] || problem "SetAlarmOn true: $(alarm_of 103)"
gd RemoveAlarm 101 >/dev/null
[ "$(count)" = 102 ] || problem "RemoveAlarm: $(count) alarms"
[ "$(field message <<<"$(alarm_of 102)")" = 起きる ] || problem "after RemoveAlarm 101 the next alarm is not 102: $(alarm_of 102)"

gd StartTimer 90 >/dev/null
left=$(gd TimerRemaining | grep -o -- '-\?[0-9]\+')
{ [ "${left:-0}" -ge 80 ] && [ "$left" -le 90 ]; } || problem "TimerRemaining after StartTimer 90: $left"
gd StopTimer >/dev/null
[ "$(gd TimerRemaining)" = "(-1,)" ] || problem "TimerRemaining after StopTimer: $(gd TimerRemaining)"
gd StartTimer 2 >/dev/null
# The clock three seconds on, past the countdown's end.
skip_clock "$(TZ=Asia/Tokyo date -d "@$(($(epoch "2027-01-04 08:00:59") + EPOCHSECONDS - skipped_at + 3))" '+%F %T')"
wait_signal 'member=TimerEnded' 30 || problem "no TimerEnded signal"

gd ShowWindow calendar >/dev/null
wait_window '^マルボリン - カレンダー$' 30 >/dev/null || problem "ShowWindow calendar opened no calendar"
gd ShowWindow calendar >/dev/null  # already open: stays open
sleep 1
[ -n "$(windows_of '^マルボリン - カレンダー$')" ] || problem "a second ShowWindow calendar closed it"
[ "$(gd ShowWindow clock)" = "()" ] || problem "ShowWindow clock: $(gd ShowWindow clock)"

# While the alarm dialog is open, changes of the alarms are refused (its OK
# would undo them); once it is closed they are taken again.
gd ShowWindow alarms >/dev/null
dialog=$(wait_window '^マルボリン - アラーム設定$' 30) || problem "ShowWindow alarms opened no alarm dialog"
n=$(count)
for call in "AddAlarm {'time':<'07:00'>}" "SetAlarmOn 1 true" "RemoveAlarm 1" "ShowWindow settings"; do
    # shellcheck disable=SC2086
    err=$(gd $call)
    case "$err" in *jp.dornwerk.Marvolin1.Error.DialogOpen*) ;; *) problem "$call with the dialog open: $err" ;; esac
done
[ "$(count)" = "$n" ] || problem "a call changed the alarms while the dialog was open"
if [ -n "$dialog" ]; then
    take_focus "$dialog" || problem "the alarm dialog did not take the focus"
    press_key "$dialog" Escape
    wait_no_window '^マルボリン - アラーム設定$' 20 || problem "the alarm dialog did not close"
fi
case "$(gd AddAlarm "{'time':<'07:00'>, 'repeat':<'daily'>}")" in "(uint32 $((n + 1)),)") ;; *) problem "AddAlarm after the dialog closed" ;; esac

# 100 calls at once: 100 new alarms with their own numbers, and the store agrees.
n1=$(count)
adds=()
for i in $(seq 100); do
    gd AddAlarm "{'time': <'06:$(printf %02d $((i % 60)))'>, 'repeat': <'daily'>, 'message': <'p$i'>}" \
        >"$work/add.$i" &
    adds+=($!)
done
wait "${adds[@]}"
numbers=$(cat "$work"/add.* | grep -o 'uint32 [0-9]*' | sort -u | wc -l)
[ "$numbers" = 100 ] || problem "100 AddAlarm calls gave $numbers distinct numbers: $(cat "$work"/add.* | grep -v uint32 | head -3)"
[ "$(count)" = $((n1 + 100)) ] || problem "after 100 AddAlarm calls: $(count) alarms, expected $((n1 + 100))"
list_json | /usr/bin/python3 -c '
import json, sys
print("\n".join(sorted("%d %s" % (a["number"], a["message"]) for a in map(json.loads, sys.stdin) if a["on"])))' \
    >"$work/clock.list"
run --alarms --json | /usr/bin/python3 -c '
import json, sys
print("\n".join(sorted("%d %s" % (a["number"], a["message"]) for a in json.load(sys.stdin))))' >"$work/store.list"
diff "$work/clock.list" "$work/store.list" >/dev/null || problem "the store and ListAlarms disagree: $(diff "$work/clock.list" "$work/store.list" | head)"
[ "$(grep -c ' p[0-9]*$' "$work/store.list")" = 100 ] || problem "the store lacks some of the 100 alarms"

# --- The command line goes through the running clock. ---------------------
out=$(run --add-alarm "07:30" --repeat weekdays --days 月水金 --message 会議2) || problem "--add-alarm with a clock ended with $?"
echo "$out"
number=$(sed -n 's/^alarm \([0-9]*\) .*added by the running clock: next ring .*/\1/p' <<<"$out")
[ -n "$number" ] || problem "--add-alarm with a clock printed: $out"
a=$(alarm_of "${number:-0}")
{ [ "$(field message <<<"$a")" = 会議2 ] && [ "$(field days <<<"$a")" = mon,wed,fri ] &&
    [ "$(field next <<<"$a")" -gt 0 ]; } || problem "the clock's list does not show the added alarm: $a"
run --alarms --json | /usr/bin/python3 -c "
import json, sys
assert [a for a in json.load(sys.stdin) if a['number'] == ${number:-0} and a['message'] == '会議2']" ||
    problem "--alarms --json does not hold the alarm added through the clock"
run --remove-alarm "${number:-0}" | grep -q "removed by the running clock" || problem "--remove-alarm through the clock"
[ -z "$(alarm_of "${number:-0}")" ] || problem "--remove-alarm left alarm $number in the clock"
run --timer 3m | grep -qx "timer 3分 handed to the running clock" || problem "--timer 3m with a clock"
for _ in $(seq 50); do left=$(gd TimerRemaining | grep -o -- '-\?[0-9]\+'); [ "$left" -gt 90 ] && break; sleep 0.2; done
{ [ "$left" -ge 170 ] && [ "$left" -le 180 ]; } || problem "TimerRemaining after --timer 3m: $left"

# A clock of another profile runs without the bus name; its command line
# does not hand alarms to this profile's clock.
"$bin" --profile "$work/other" --at "$start_at" >"$work/other.log" 2>&1 &
other_pid=$!
for _ in $(seq 300); do grep -q "not on the session bus" "$work/other.log" && break; sleep 0.2; done
grep -q "belongs to another program" "$work/other.log" || problem "the second clock did not say it is not on the bus: $(cat "$work/other.log")"
err=$(timeout 60 "$bin" --profile "$work/other" --add-alarm 07:30 2>&1 >/dev/null)
status=$?
{ [ "$status" = 1 ] && [[ "$err" == *"belongs to the clock of the profile $profile"* ]]; } ||
    problem "--add-alarm for the other profile: status $status, $err"
end_process "$other_pid"
# --- Quit ends the clock, which saves on its way out. ---------------------
gd Quit >/dev/null
for _ in $(seq 150); do kill -0 "$clock_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$clock_pid" 2>/dev/null && problem "Quit did not end the clock"
clock_pid=""
kill "$monitor_pid" 2>/dev/null

[ "$fail" = 0 ] && echo "app bus scripting: ok" || { cat "$work/clock.log" 2>/dev/null; exit 1; }
