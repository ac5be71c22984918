#!/usr/bin/env bash
# The wake from sleep on this computer: the helper marvolin-wake arms a timer
# of the kernel's alarm clock and reports it fired once its time came (root
# holds CAP_WAKE_ALARM here), keeps no capability but that one, and ends when
# its parent goes; --wake-status names the wake of a waking alarm (not that of
# an earlier alarm that does not wake) and how it is armed: by the clock
# itself for root, through the helper for a user when the helper has its file
# capability, and "cannot:" with the reason when it has none, while the
# user's other tools go on working.
set -uo pipefail
bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
helper="$(dirname "$bin")/marvolin-wake"
work=$(mktemp -d)
fail=0
problem() { echo "FAIL: $*"; fail=1; }
export TZ=Asia/Tokyo
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
[ -x "$helper" ] || { echo "FAIL: no helper beside $bin"; exit 1; }

# 1. Armed two seconds ahead, the timer fires, and not before its time.
coproc WAKE { exec "$helper"; }
# The shell forgets the coprocess's number once it has ended.
wake_pid=$WAKE_PID
pids+=("$wake_pid")
read -r -t 10 -u "${WAKE[0]}" first
[ "$first" = ready ] || problem "the helper did not get ready: '$first'"
eff=$(awk '/^CapEff/ { print $2 }' "/proc/$wake_pid/status")
prm=$(awk '/^CapPrm/ { print $2 }' "/proc/$wake_pid/status")
# CAP_WAKE_ALARM is capability 35.
[ "$eff" = 0000000800000000 ] && [ "$prm" = 0000000800000000 ] ||
    problem "the helper keeps more than CAP_WAKE_ALARM: effective $eff, permitted $prm"
at=$(($(date +%s) + 2))
echo "arm $at" >&"${WAKE[1]}"
read -r -t 5 -u "${WAKE[0]}" answer
[ "$answer" = "armed $at" ] || problem "arming answered '$answer'"
read -r -t 10 -u "${WAKE[0]}" fired
now=$(date +%s)
[ "$fired" = fired ] || problem "the timer did not fire: '$fired'"
[ "$now" -ge "$at" ] || problem "the timer fired at $now, before its time $at"
for bad in "arm" "arm -5" "arm 12x" "wake up"; do
    echo "$bad" >&"${WAKE[1]}"
    read -r -t 5 -u "${WAKE[0]}" answer
    [[ "$answer" == error:* ]] || problem "'$bad' answered '$answer'"
done
echo disarm >&"${WAKE[1]}"
read -r -t 5 -u "${WAKE[0]}" answer
[ "$answer" = disarmed ] || problem "disarming answered '$answer'"
exec {WAKE[1]}>&-
timeout 5 tail --pid="$wake_pid" -f /dev/null || problem "the helper did not end when its input closed"

# 2. Its parent goes while its input stays open: it ends too.
mkfifo "$work/in"
# The test itself holds the pipe open (read-write, so the open does not wait
# for a reader), so that the helper's input never ends while it runs.
exec {hold}<>"$work/in"
bash -c '"$0" <"$1" >/dev/null & echo $! >"$2"; wait' "$helper" "$work/in" "$work/helper.pid" &
parent=$!
for _ in $(seq 50); do [ -s "$work/helper.pid" ] && break; sleep 0.1; done
orphan=$(cat "$work/helper.pid" 2>/dev/null)
kill -9 "$parent"
if [ -n "$orphan" ]; then
    timeout 10 tail --pid="$orphan" -f /dev/null || { problem "the helper outlived its parent"; kill "$orphan"; }
else
    problem "the helper did not start under its parent"
fi
exec {hold}>&-

# 3. --wake-status: a waking alarm every day at 07:30, an earlier one that does not wake.
key='HKEY_CURRENT_USER\Software\Dornwerk\Marvolin\Alarm'
printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n"AlarmNumber"=dword:00000002\r\n' "$key" >"$work/a.reg"
printf '\r\n[%s\\01]\r\n"AlarmON"=dword:00000001\r\n"AlarmTime"="1/1,6:30,0"\r\n' "$key" >>"$work/a.reg"
printf '\r\n[%s\\02]\r\n"AlarmON"=dword:00000001\r\n"AlarmTime"="1/1,7:30,0"\r\n"AlarmWake"=dword:00000001\r\n"AlarmMES"="起床"\r\n' \
    "$key" >>"$work/a.reg"
mkdir -p "$work/home" && chmod 755 "$work" && chown 65534:65534 "$work/home"
profile="$work/home/profile"
timeout 60 "$bin" --profile "$profile" --import-registry "$work/a.reg" >/dev/null || problem "import failed"
chown -R 65534:65534 "$profile"
status() { timeout 60 "$@" --profile "$profile" --at "2027-01-05 06:00:00" --wake-status 2>&1; }
out=$(status "$bin")
[ "$out" = $'2027-01-05 07:29:00\nalarm 2\tAM7:30\t起床\ntimerfd' ] || problem "--wake-status as root: '$out'"

# 4. A user: a copy of the program the user can reach, with the helper beside it.
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work/home")
mkdir -p "$work/program"
cp "$bin" "$helper" "$work/program/"
chmod -R a+rX "$work/program"
out=$(status "${nobody[@]}" "$work/program/marvolin")
[ "$(sed -n 1p <<<"$out")" = "2027-01-05 07:29:00" ] || problem "the user's wake time: '$out'"
reason=$(sed -n 3p <<<"$out")
[[ "$reason" == "cannot: "*CAP_WAKE_ALARM*"setcap cap_wake_alarm+ep"* ]] || problem "no reason why the user cannot: '$out'"
"${nobody[@]}" timeout 60 "$work/program/marvolin" --profile "$profile" --at "2027-01-05 06:00:00" --alarms >/dev/null ||
    problem "--alarms failed for the user"
if setcap cap_wake_alarm+ep "$work/program/marvolin-wake" 2>"$work/setcap.err"; then
    out=$(status "${nobody[@]}" "$work/program/marvolin")
    [ "$(sed -n 3p <<<"$out")" = helper ] || problem "the helper with its capability is not used: '$out'"
else
    echo "note: this file system keeps no file capabilities ($(cat "$work/setcap.err")); the helper's way is not tried"
fi
rm "$work/program/marvolin-wake"
out=$(status "${nobody[@]}" "$work/program/marvolin")
[[ "$(sed -n 3p <<<"$out")" == "cannot: "*marvolin-wake* ]] || problem "without the helper: '$out'"
exit $fail
