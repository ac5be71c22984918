#!/usr/bin/env bash
# The settings store from the command line: a registry file as the Windows
# registry editor writes it (UTF-16LE) goes in with --import-registry,
# --print-settings shows the load rules applied to it, --export-registry
# gives back what was stored; malformed files and keys of other programs
# change nothing; a damaged store is moved aside and the clock starts on
# defaults.
set -euo pipefail

bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }
expect_line() {  # $1 = file, $2 = exact line
    grep -qxF -- "$2" "$1" || problem "expected \"$2\" in $(basename "$1"), got: $(grep -F -- "${2%%=*}=" "$1" | head -1)"
}

values="$work/values.txt"
cat >"$values" <<'VALUES'
"Style"=dword:00000007
"Date"=dword:00000008
"Digital"=dword:00000007
"HardHourLongF"=dword:00000046
"HardMinLongF"=dword:00000001
"HardMinLongB"=dword:00000002
"LayerWindowLevel"=dword:0000000a
"LayerWindowLevelMouseHide"=dword:00000064
"ClaFontSize"=dword:00000007
"xSize"=dword:00010020
"AlarmNo"=dword:000000fa
"HandMColor"="10,20"
"Color"="300,0,0"
"iTimer"=dword:00000258
"spTimer"=dword:00000384
"FontCalName"="IPAゴシック"
"BackBitmapFile"="C:\\Users\\河\\\"絵\".png"
VALUES
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\r\n'
    sed 's/$/\r/' "$values"
    printf '\r\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\DayInfomation]\r\n'
    printf '"FontDayInfoName"="%s"\r\n' "$(printf 'あ%.0s' $(seq 60))"
    printf '"DayInfoBackBitmap"=dword:00000007\r\n'
} >"$work/in.utf8"
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$work/in.utf8"; } >"$work/in.reg"

p="$work/profile"
"$bin" --profile "$p" --import-registry "$work/in.reg" >"$work/import.out" 2>&1 || problem "import failed: $(cat "$work/import.out")"
"$bin" --profile "$p" --at "2024-01-02 03:04:05" --print-settings >"$work/print.txt"

s="$work/print.txt"
expect_line "$s" "Style=3"
expect_line "$s" "Date=2"
expect_line "$s" "Digital=2"
expect_line "$s" "HardHourLongF=28"
expect_line "$s" "HardMinLongF=4"
expect_line "$s" "LayerWindowLevel=16"
expect_line "$s" "LayerWindowLevelMouseHide=15"
expect_line "$s" "ClaFontSize=12"
expect_line "$s" "xSize=32"
expect_line "$s" "AlarmNo=50"
expect_line "$s" "HandMColor=10,20,128"
expect_line "$s" "Color=44,0,0"
expect_line "$s" "iTimer=1879048193"
expect_line "$s" "spTimer=0"
expect_line "$s" "FontCalName=IPAゴシック"
expect_line "$s" 'BackBitmapFile=C:\Users\河\"絵".png'
# Missing values: the defaults; no stored clock time: the computer's time.
expect_line "$s" "xPosi=180"
expect_line "$s" "ySize=260"
expect_line "$s" "FontName=ＭＳ Ｐゴシック"
expect_line "$s" "SecHandColor=232,32,32"
expect_line "$s" "EndTime=1704164645"
expect_line "$s" "EndTime2=0"
expect_line "$s" "FontDayInfoName=$(printf 'あ%.0s' $(seq 51))"
expect_line "$s" "DayInfoBackBitmap=7"
expect_line "$s" "DayInfoXPosi=350"
[ "$(tail -7 "$s" | cut -d= -f1 | paste -sd,)" = \
  "DayInfoXPosi,DayInfoYPosi,DayInfoXSize,DayInfoYSize,DayInfoSetting,FontDayInfoName,DayInfoBackBitmap" ] ||
    problem "the seven DayInfomation values do not close the listing"

# The export gives back what was stored, as it was stored.
"$bin" --profile "$p" --export-registry >"$work/export.reg"
head -1 "$work/export.reg" | grep -qx "Windows Registry Editor Version 5.00" || problem "export header"
diff <(sed -n '/^\[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\]$/,/^$/p' "$work/export.reg" | grep '^"') "$values" \
    >"$work/export.diff" || problem "export differs from the imported values: $(cat "$work/export.diff")"
"$bin" --profile "$p" --export-registry "$work/export2.reg"
cmp -s "$work/export.reg" "$work/export2.reg" || problem "export to a file differs from standard output"
"$bin" --profile "$work/copy" --import-registry "$work/export.reg" >/dev/null
cmp -s "$work/export.reg" <("$bin" --profile "$work/copy" --export-registry) || problem "export, import, export is not stable"

# A malformed line: reported with its number, and nothing is written.
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\n"xPosi"=dword:00000001\n"yPosi"=dword:xyz\n' \
    >"$work/bad.reg"
if "$bin" --profile "$p" --import-registry "$work/bad.reg" 2>"$work/bad.err"; then problem "a malformed file was accepted"; fi
grep -q "line 5" "$work/bad.err" || problem "no line number for the malformed line: $(cat "$work/bad.err")"
cmp -s "$work/export.reg" <("$bin" --profile "$p" --export-registry) || problem "a malformed file changed the store"

# Keys of other programs are refused; ours is merged.
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Other]\n"x"=dword:1\n\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\n"Top"=dword:1\n' \
    >"$work/other.reg"
"$bin" --profile "$p" --import-registry "$work/other.reg" >/dev/null 2>"$work/other.err" || true
grep -q 'refused.*Software\\Other' "$work/other.err" || problem "a foreign key was not refused: $(cat "$work/other.err")"
"$bin" --profile "$p" --export-registry | grep -q 'Other' && problem "a foreign key was stored"
"$bin" --profile "$p" --print-settings | grep -qx "Top=1" || problem "the allowed key was not merged"

# A damaged store is moved aside; the clock's tools start on defaults.
d="$work/damaged"
mkdir -p "$d"
head -c 20000 /dev/urandom >"$d/settings.sqlite"
"$bin" --profile "$d" --print-settings >"$work/damaged.txt" 2>"$work/damaged.err"
expect_line "$work/damaged.txt" "Style=1"
[ "$(grep -c 'moved to' "$work/damaged.err")" = 1 ] || problem "expected one line about the moved store: $(cat "$work/damaged.err")"
ls "$d"/settings.sqlite.damaged-* >/dev/null 2>&1 || problem "the damaged store was not kept"
"$bin" --profile "$d" --print-settings >/dev/null 2>"$work/damaged2.err"
[ -s "$work/damaged2.err" ] && problem "the fresh store was reported again: $(cat "$work/damaged2.err")"

# A wrong option.
set +e
"$bin" --profile "$p" --no-such-option >/dev/null 2>&1
[ $? -eq 2 ] || problem "an unknown option does not exit with 2"
set -e

[ $fail -eq 0 ] && echo "store round trip: ok"
exit $fail
