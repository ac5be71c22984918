#!/usr/bin/env bash
# Alarms that keep off holidays, or ring only on them: --alarms --at shows the
# first ring that each holiday rule allows, with the shipped holiday file and
# then with the user's own file that adds a holiday.
set -euo pipefail

bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
src=${MARVOLIN_SOURCE_DIR:?MARVOLIN_SOURCE_DIR is not set}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }
export TZ=Asia/Tokyo

root='HKEY_CURRENT_USER\Software\Dornwerk\Marvolin'
key="$root\\Alarm"
alarm() {  # $1 = number, then value lines
    local n=$1
    shift
    printf '\r\n[%s\\%02d]\r\n' "$key" "$n"
    for v in "$@"; do printf '%s\r\n' "$v"; done
}
daily() {  # $1 = number, $2 = holiday rule
    alarm "$1" '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000002' '"AlarmTime"="1/1,7:0,0"' \
        "\"AlarmHoliday\"=dword:0000000$2"
}
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n"AlarmNumber"=dword:00000006\r\n' "$key"
    # Monday to Friday at 7:00, not on holidays.
    alarm 1 '"AlarmON"=dword:00000001' '"AlarmType"=dword:00000001' '"AlarmWeek"=dword:0000003e' \
        '"AlarmTime"="1/1,7:0,0"' '"AlarmHoliday"=dword:00000001'
    daily 2 3   # working days only
    daily 3 2   # only on holidays
    daily 4 4   # neither holidays nor 12/29-1/3
    daily 5 0   # every day
    daily 6 9   # a damaged rule: every day
} >"$work/alarms.reg"
"$bin" --profile "$work/p" --import-registry "$work/alarms.reg" >/dev/null || problem "import failed"

ring() {  # $1 = moment, $2 = alarm number: prints the ring column
    "$bin" --profile "$work/p" --alarms --at "$1" | awk -F'\t' -v n="$2" '$1 == n {print $3}'
}
expect() {  # $1 = moment, $2 = alarm number, $3 = ring
    local got
    got=$(ring "$1" "$2")
    [ "$got" = "$3" ] || problem "alarm $2 at $1: '$got', expected '$3'"
}
summary=$("$bin" --profile "$work/p" --alarms --at "2027-01-08 08:00:00" | awk -F'\t' '$1 == 1 {print $2}')
[ "$summary" = '月火水木金 AM7:00（祝日を除く）' ] || problem "alarm 1 reads '$summary'"

# 2027-01-08 is a Friday; Monday 1/11 is 成人の日.
expect "2027-01-08 08:00:00" 1 '2027年1月12日(火) 午前7時00分'
expect "2027-01-08 08:00:00" 3 '2027年1月11日(月) 午前7時00分'
expect "2027-01-08 08:00:00" 5 '2027年1月9日(土) 午前7時00分'
expect "2027-01-08 08:00:00" 6 '2027年1月9日(土) 午前7時00分'
# 4/29 昭和の日, the weekend of 5/1-5/2 and 5/3-5/5 are no working days.
expect "2027-04-28 08:00:00" 2 '2027年4月30日(金) 午前7時00分'
expect "2027-04-30 08:00:00" 2 '2027年5月6日(木) 午前7時00分'
# The year-end days.
expect "2027-12-28 08:00:00" 4 '2028年1月4日(火) 午前7時00分'
expect "2027-12-28 08:00:00" 1 '2027年12月29日(水) 午前7時00分'

# The user's own holiday file adds 2027-01-12: alarm 1 moves on a day, also
# when its stored next ring was computed before (on 1/12 7:00).
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s\\01]\r\n' "$key"
    printf '"AlarmNext"=dword:%08x\r\n' "$(( $(TZ=UTC date -d '2027-01-12 07:00' +%s) / 60 ))"
} >"$work/next.reg"
"$bin" --profile "$work/p" --import-registry "$work/next.reg" >/dev/null || problem "import of the next ring failed"
expect "2027-01-08 08:00:00" 1 '2027年1月12日(火) 午前7時00分'
sed 's/^Holiday0103=.*/&\nHoliday0104=1,12,0,2027,2027,会社の休日,社内規程/' \
    "$src/res/MarvolinJapanCalendar.ini" >"$work/my-holidays.ini"
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[%s]\r\n' "$root"
    printf '"CalendarHolidayFile"="%s"\r\n' "$work/my-holidays.ini"
} >"$work/file.reg"
"$bin" --profile "$work/p" --import-registry "$work/file.reg" >/dev/null || problem "import of the setting failed"
expect "2027-01-08 08:00:00" 1 '2027年1月13日(水) 午前7時00分'
# The scripts' list agrees: the same allowed ring, and the rule itself.
json=$("$bin" --profile "$work/p" --alarms --json --at "2027-01-08 08:00:00")
got=$(python3 -c 'import json, sys; a = [o for o in json.load(sys.stdin) if o["number"] == 1][0]; print(a["next"], a["holiday"])' <<<"$json")
[ "$got" = "$(date -d '2027-01-13 07:00' +%s) 1" ] || problem "--alarms --json gives alarm 1 '$got'"
"$bin" --profile "$work/p" --month 2027-01 | grep -q '会社の休日' || problem "--month does not show the added holiday"

exit $fail
