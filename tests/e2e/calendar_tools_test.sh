#!/usr/bin/env bash
# The calendar tools from the command line: --day prints the day calendar's
# texts with the profile's day calendar settings (old-calendar line, fiscal
# years), --month lists a month with holidays, anniversaries, rokuyō and the
# old-calendar date; both read the holiday file the profile names (beside the
# program by default, or a full path); bad dates give one line and exit 2; a
# missing or damaged holiday file gives a warning and no holidays.
set -euo pipefail

bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }
expect_line() {  # $1 = file, $2 = exact line
    grep -qxF -- "$2" "$1" || problem "expected line \"$2\" in $(basename "$1"):
$(cat "$1")"
}

registry_file() {  # $1 = output, then lines of values for the main key, "--", lines for DayInfomation
    local out=$1; shift
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\r\n'
        while [ $# -gt 0 ] && [ "$1" != "--" ]; do printf '%s\r\n' "$1"; shift; done
        [ $# -gt 0 ] && shift
        printf '\r\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\DayInfomation]\r\n'
        while [ $# -gt 0 ]; do printf '%s\r\n' "$1"; shift; done
    } >"$out"
}

# 1. Old-calendar line on: 22 March 2023 is the first day of the leap second month.
p1="$work/p1"
registry_file "$work/lunar.reg" -- '"DayInfoSetting"=dword:00000100'
"$bin" --profile "$p1" --import-registry "$work/lunar.reg" >/dev/null
"$bin" --profile "$p1" --at "2023-03-19 12:00:00" --day 2023-03-22 >"$work/day1.txt"
expect_line "$work/day1.txt" $'header\t2023年 3月\\n令和5年 弥生'
expect_line "$work/day1.txt" $'day\t22'
expect_line "$work/day1.txt" $'weekday\t水曜日'
expect_line "$work/day1.txt" $'distance\t3\\n日\\n後'
expect_line "$work/day1.txt" $'info\t友引\\n旧暦 閏二月一日\\n'
expect_line "$work/day1.txt" $'tooltip-title\t2023年 3月 22日  '
expect_line "$work/day1.txt" $'tooltip\t令和5年、\\n平成35年、\\n昭和98年、\\n大正112年、\\n明治156年、\\n'
labels=$(cut -f1 "$work/day1.txt" | tr '\n' ' ')
[ "$labels" = "header day weekday distance info tooltip-title tooltip " ] || problem "labels: $labels"

# A holiday with its anniversary, in the default profile (no old-calendar line).
p0="$work/p0"
"$bin" --profile "$p0" --at "2024-02-04 09:00:00" --day 2024-02-03 >"$work/day0.txt"
expect_line "$work/day0.txt" $'info\t大安\\n節分\\n'
expect_line "$work/day0.txt" $'distance\t昨\\n日'
"$bin" --profile "$p0" --at "2024-01-01 09:00:00" --day 2024-01-08 >"$work/day0b.txt"
expect_line "$work/day0b.txt" $'info\t先勝\\n成人の日(1月第2月曜)\\n'
[ -d "$p0" ] && [ -e "$p0/settings.sqlite" ] && problem "--day made a store in a fresh profile"

# 2. Fiscal years (DayInfoSetting 0x4000, start month April by default).
p2="$work/p2"
registry_file "$work/fiscal.reg" -- '"DayInfoSetting"=dword:00004000'
"$bin" --profile "$p2" --import-registry "$work/fiscal.reg" >/dev/null
"$bin" --profile "$p2" --at "2026-02-10 08:00:00" --day 2026-02-10 >"$work/day2.txt"
expect_line "$work/day2.txt" $'header\t2025年度 2月\\n令和7年度 如月'
expect_line "$work/day2.txt" $'distance\t今\\n日'

# 3. The month listing.
"$bin" --profile "$p1" --month 2023-03 >"$work/month.txt"
[ "$(wc -l <"$work/month.txt")" -eq 31 ] || problem "--month 2023-03 printed $(wc -l <"$work/month.txt") lines"
expect_line "$work/month.txt" $'2023-03-03\t金\t0\t\tひな祭り\t先勝\t二月十二日'
expect_line "$work/month.txt" $'2023-03-22\t水\t0\t\t\t友引\t閏二月一日'
grep -qP '^2023-03-21\t火\t[1-9][0-9]?\t春分の日\t' "$work/month.txt" || problem "2023-03-21 is not 春分の日: $(grep 2023-03-21 "$work/month.txt")"
"$bin" --profile "$p1" --month 2019-05 >"$work/may2019.txt"
grep -qP '^2019-05-02\t木\t1[0-9][0-9]\t国民の休日\t' "$work/may2019.txt" || problem "2019-05-02: $(grep 2019-05-02 "$work/may2019.txt")"
grep -qP '^2019-05-06\t月\t1[0-9][0-9]\t振替休日\t' "$work/may2019.txt" || problem "2019-05-06: $(grep 2019-05-06 "$work/may2019.txt")"
# The first days of the old-calendar table: month 12 begins on 1900-01-01
# and month 1 on 1900-01-31, the JST days of their new moons.
"$bin" --profile "$p1" --month 1900-01 >"$work/jan1900.txt"
expect_line "$work/jan1900.txt" $'1900-01-01\t月\t0\t\t\t赤口\t十二月一日'
expect_line "$work/jan1900.txt" $'1900-01-30\t火\t0\t\t\t大安\t十二月三十日'
expect_line "$work/jan1900.txt" $'1900-01-31\t水\t0\t\t\t先勝\t一月一日'
"$bin" --profile "$p1" --month 1900-03 >"$work/mar1900.txt"
expect_line "$work/mar1900.txt" $'1900-03-01\t木\t0\t\t\t友引\t二月一日'
# Outside 1900..2050 there is no rokuyō and no old-calendar date.
"$bin" --profile "$p1" --month 1850-01 >"$work/old.txt"
expect_line "$work/old.txt" $'1850-01-01\t火\t0\t\t\t\t'

# 4. Bad dates: one line on standard error and exit code 2.
for arg in 2023-02-29 1600-12-31 10000-01-01 2023-3-1 today ""; do
    set +e
    "$bin" --profile "$p1" --day "$arg" >"$work/out.txt" 2>"$work/err.txt"
    rc=$?
    set -e
    [ "$rc" -eq 2 ] || problem "--day '$arg' exited $rc"
    [ "$(wc -l <"$work/err.txt")" -eq 1 ] || problem "--day '$arg' wrote: $(cat "$work/err.txt")"
    [ -s "$work/out.txt" ] && problem "--day '$arg' printed output"
done
set +e
"$bin" --profile "$p1" --month 2023-13 >/dev/null 2>"$work/err.txt"; rc=$?
set -e
[ "$rc" -eq 2 ] || problem "--month 2023-13 exited $rc"

# 5. A holiday file named by full path, a missing one and a damaged one.
p3="$work/p3"
printf '[Holiday]\r\nCalendarVersion=2000\r\nHoliday0601=6,15,0,2000,0,わが家の日,テスト\r\n[Anniversary]\r\nAnniversary0601=6,15,0,0,0,記念A\r\nAnniversary0602=6,15,0,0,0,記念B\r\n' >"$work/own.ini"
registry_file "$work/own.reg" "\"CalendarHolidayFile\"=\"${work}/own.ini\"" --
"$bin" --profile "$p3" --import-registry "$work/own.reg" >/dev/null
"$bin" --profile "$p3" --month 2025-06 >"$work/own.txt"
grep -qP '^2025-06-15\t日\t1\tわが家の日\t記念A / 記念B\t' "$work/own.txt" || problem "own file: $(grep 2025-06-15 "$work/own.txt")"
grep -q "春分\|元日" "$work/own.txt" && problem "the shipped file was read instead of the named one"

registry_file "$work/missing.reg" "\"CalendarHolidayFile\"=\"${work}/nothing-here.ini\"" --
"$bin" --profile "$p3" --import-registry "$work/missing.reg" >/dev/null
"$bin" --profile "$p3" --month 2025-01 >"$work/none.txt" 2>"$work/none.err"
grep -q "holiday file not found" "$work/none.err" || problem "no warning for a missing holiday file"
grep -qP '^2025-01-01\t水\t0\t\t\t' "$work/none.txt" || problem "missing file still marks: $(head -1 "$work/none.txt")"
"$bin" --profile "$p3" --day 2025-01-01 >"$work/none-day.txt" 2>/dev/null
expect_line "$work/none-day.txt" $'header\t2025年 1月\\n\'25年 睦月'

head -c 3000 /dev/urandom >"$work/damaged.ini"
printf '\n[Holiday]\nCalendarVersion=2000\nHoliday0101=1,1\nHoliday0102=,,,,,,,,,,\n[JapaneseCalendar]\nJanCalName001=x\n' >>"$work/damaged.ini"
registry_file "$work/damaged.reg" "\"CalendarHolidayFile\"=\"${work}/damaged.ini\"" --
"$bin" --profile "$p3" --import-registry "$work/damaged.reg" >/dev/null
"$bin" --profile "$p3" --month 2025-01 >"$work/damaged.txt" 2>/dev/null || problem "--month failed on a damaged holiday file"
[ "$(wc -l <"$work/damaged.txt")" -eq 31 ] || problem "damaged file: $(wc -l <"$work/damaged.txt") lines"
"$bin" --profile "$p3" --day 2025-01-01 >/dev/null 2>&1 || problem "--day failed on a damaged holiday file"

[ "$fail" -eq 0 ] && echo "calendar tools: all checks passed"
exit "$fail"
