#!/usr/bin/env bash
# The alarms of a profile and their next rings: alarms are imported as a
# registry file, then --alarms --at shows them at a fixed clock time, with a
# world-clock alarm on the first-start zone list (entry 2, London).
set -euo pipefail

bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }
export TZ=Asia/Tokyo

key='HKEY_CURRENT_USER\Software\Dornwerk\Marvolin\Alarm'
alarm() {  # $1 = number, then value lines
    local n=$1
    shift
    printf '\r\n[%s\\%02d]\r\n' "$key" "$n"
    for v in "$@"; do printf '%s\r\n' "$v"; done
}
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n"AlarmNumber"=dword:00000008\r\n' "$key"
    # Every month at the month's end, 9:00.
    alarm 1 '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000000' '"AlarmTime"="0/0,9:0,0"' \
        '"AlarmMES"="月末です"'
    # Odd months on the 5th, 6:30.
    alarm 2 '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000000' '"AlarmTime"="-1/5,6:30,0"'
    # Mondays at 7:00, with a next time that has passed.
    alarm 3 '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000001' '"AlarmWeek"=dword:00000020' \
        '"AlarmTime"="1/1,7:0,0"' '"AlarmNext"=dword:00000064'
    # One hour before alarm 5.
    alarm 4 '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000003' '"AlarmBetWeen"="5,1,4,0,"'
    alarm 5 '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000002' '"AlarmTime"="1/1,12:0,0"' \
        '"AlarmDo"="2,0,0,"'
    # 7:00 on the wall clock of world-clock entry 2.
    alarm 6 '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000002' '"AlarmTime"="1/1,7:0,0"' \
        '"AlarmZone"="2,0,0,"'
    # Off: not listed.
    alarm 7 '"AlarmON"=dword:00000000' '"AlarmType"=dword:00000002'
    # On, but a weekday alarm without weekdays.
    alarm 8 '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000001' '"AlarmWeek"=dword:00000000'
} >"$work/alarms.reg"

"$bin" --profile "$work/p" --import-registry "$work/alarms.reg" >/dev/null || problem "import failed"
before=$("$bin" --profile "$work/p" --export-registry)

# Monday 2025-12-01, 8:00 in Tokyo (23:00 of the day before in London).
"$bin" --profile "$work/p" --alarms --at "2025-12-01 08:00:00" >"$work/out.tsv" || problem "--alarms failed"
cat "$work/out.tsv"

expect() {  # $1 = alarm number, $2 = column, $3 = text
    local got
    got=$(awk -F'\t' -v n="$1" -v c="$2" '$1 == n {print $c}' "$work/out.tsv")
    [ "$got" = "$3" ] || problem "alarm $1 column $2: '$got', expected '$3'"
}
expect 1 2 '毎月月末 AM9:00'
expect 1 3 '2025年12月31日(水) 午前9時00分'
expect 1 5 '月末です'
expect 2 3 '2026年1月5日(月) 午前6時30分'
expect 3 2 '月 AM7:00'
expect 3 3 '2025年12月8日(月) 午前7時00分'
expect 4 2 '[相対] 1時間前'
expect 4 3 '2025年12月1日(月) 午前11時00分'
expect 5 3 '2025年12月1日(月) 午後12時00分'
expect 5 4 'コンピューターを終了'
expect 6 3 '2025年12月1日(月) 午後4時00分'
expect 8 3 '(鳴りません)'
grep -q '^7	' "$work/out.tsv" && problem "alarm 7 is off but listed"
[ "$(tail -n 1 "$work/out.tsv")" = "4" ] || problem "next alarm: $(tail -n 1 "$work/out.tsv"), expected 4"

# February's month end from January 31 after the alarm's time.
"$bin" --profile "$work/p" --alarms --at "2026-01-31 10:00:00" >"$work/feb.tsv"
awk -F'\t' '$1 == 1 {print $3}' "$work/feb.tsv" | grep -qx '2026年2月28日(土) 午前9時00分' ||
    problem "month end after January 31: $(awk -F'\t' '$1 == 1 {print $3}' "$work/feb.tsv")"

# The tool writes nothing back.
after=$("$bin" --profile "$work/p" --export-registry)
[ "$before" = "$after" ] || problem "--alarms changed the store"

exit $fail
