#!/usr/bin/env bash
# A full disk: --import-settings and --import-registry into a profile on a
# small file system that has no room left fail with a message and exit 1,
# and the store keeps every value it held. Needs a tmpfs mount (root); skips
# without one.
set -uo pipefail
bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
work=$(mktemp -d)
disk="$work/disk"
mkdir -p "$disk"
cleanup() {
    mountpoint -q "$disk" && umount "$disk"
    rm -rf "$work"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=512k tmpfs "$disk" 2>/dev/null; then
    echo "full disk: no tmpfs can be mounted here; skipped"
    exit 0
fi
fail=0
problem() { echo "FAIL: $*"; fail=1; }
run() { timeout 60 "$bin" --profile "$disk/profile" --at "2026-05-01 09:00:00" "$@"; }

printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\r\n"SecHandColor"="1,2,3"\r\n' >"$work/small.reg"
run --import-registry "$work/small.reg" >/dev/null || problem "the first import failed"
# A settings file whose alarms carry long messages: more than the disk holds.
{
    printf '[ALARM]\r\nAlarmNumber=100\r\nAlarmVersion=9000\r\n'
    for n in $(seq 1 100); do
        printf 'Alarm%05dON=1\r\nAlarm%05dMESNum=15\r\n' "$n" "$n"
        for k in $(seq 1 14); do printf 'Alarm%05dMES%03d=%s\r\n' "$n" "$k" "$(head -c 180 /dev/zero | tr '\0' 'm')"; done
    done
    printf '[Clock]\r\nSecHandColor=9,9,9\r\n'
} >"$work/big.ini"
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\r\n"SecHandColor"="7,7,7"\r\n'
    printf '"Filler%d"="%s"\r\n' $(for n in $(seq 1 200); do echo "$n $(head -c 2000 /dev/zero | tr '\0' 'f')"; done)
} >"$work/big.reg"
run --print-settings >"$work/before.txt"
run --alarms >"$work/alarms.before"
# The rest of the disk is taken.
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
sync

for tool in --import-settings --import-registry; do
    file="$work/big.ini"
    [ "$tool" = --import-registry ] && file="$work/big.reg"
    out=$(run "$tool" "$file" 2>&1); st=$?
    [ "$st" = 1 ] || problem "$tool on a full disk: exit status $st: $out"
    ! grep -q "^imported\|読み込みました" <<<"$out" || problem "$tool on a full disk reported success: $out"
    rm -f "$disk/filler"  # room to read the store in again
    cmp -s "$work/before.txt" <(run --print-settings) || problem "$tool on a full disk changed the settings"
    cmp -s "$work/alarms.before" <(run --alarms) || problem "$tool on a full disk changed the alarms"
    dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
done

[ $fail -eq 0 ] && echo "full disk: ok"
exit $fail
