#!/usr/bin/env bash
# Settings files from the command line: --export-settings of every category
# gives the file layout (byte order mark, header, four sections each after an
# empty line), --import-settings into a fresh profile and a second export give
# the same file apart from the header's time; subsets, folder tokens between
# two computers, hand-edited UTF-8 and Shift_JIS files, and bad input.
set -euo pipefail

bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }
utf8() { iconv -f UTF-16LE -t UTF-8 "$1" | sed '1s/^\xef\xbb\xbf//; s/\r$//'; }

# Two "computers": each its own home with its own documents folder.
computer() {  # $1 = name, $2 = documents folder name
    local home="$work/$1"
    mkdir -p "$home/.config" "$home/$2"
    printf 'XDG_DOCUMENTS_DIR="$HOME/%s"\n' "$2" >"$home/.config/user-dirs.dirs"
    echo "$home"
}
homeA=$(computer a Documents)
homeB=$(computer b 書類)
runA() { HOME="$homeA" XDG_CONFIG_HOME="$homeA/.config" "$bin" --profile "$homeA/profile" "$@"; }
runB() { HOME="$homeB" XDG_CONFIG_HOME="$homeB/.config" "$bin" --profile "$homeB/profile" "$@"; }

printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\n"FuncWav1"="%s"\n"SecHandColor"="1,2,3"\n"xPosi"=dword:00000200\n' \
    "$homeA/Documents/chime.wav" >"$work/a.reg"
runA --import-registry "$work/a.reg" >/dev/null

# Every category.
runA --export-settings "$work/all.ini" >"$work/export.out"
grep -q "を保存しました。" "$work/export.out" || problem "no completion message: $(cat "$work/export.out")"
[ "$(head -c 2 "$work/all.ini" | od -An -tx1 | tr -d ' ')" = "fffe" ] || problem "the file does not start with FF FE"
utf8 "$work/all.ini" >"$work/all.txt"
head -1 "$work/all.txt" | grep -Eq '^; マルボリン, [0-9]+/[0-9]+/[0-9]+ [0-9]+:[0-9]{2}:[0-9]{2},$' || problem "header: $(head -1 "$work/all.txt")"
[ "$(grep '^\[' "$work/all.txt" | paste -sd,)" = "[Clock],[ALARM],[TimeZone],[DayInfomation]" ] ||
    problem "sections: $(grep '^\[' "$work/all.txt" | paste -sd,)"
[ "$(grep -B1 '^\[' "$work/all.txt" | grep -c '^$')" = 4 ] || problem "not every section follows an empty line"
grep -qx 'FuncWav1=%Documents%chime.wav' "$work/all.txt" || problem "sound path without its folder token"
grep -qx 'xPosi=512' "$work/all.txt" || problem "xPosi not exported"

# Into the other computer, and out again.
runB --import-settings "$work/all.ini" >"$work/import.out"
grep -q "を読み込みました。" "$work/import.out" || problem "no completion message on import"
runB --print-settings >"$work/b.txt"
grep -qx "FuncWav1=$homeB/書類/chime.wav" "$work/b.txt" || problem "sound path not in this computer's documents: $(grep FuncWav1 "$work/b.txt")"
grep -qx "SecHandColor=1,2,3" "$work/b.txt" || problem "colour not imported"
runB --export-settings "$work/again.ini" >/dev/null
cmp -s <(utf8 "$work/all.ini" | tail -n +2) <(utf8 "$work/again.ini" | tail -n +2) ||
    problem "a second export differs: $(diff <(utf8 "$work/all.ini") <(utf8 "$work/again.ini") | head -5)"

# Only the day calendar.
runA --export-settings "$work/day.ini" --categories daycalendar >/dev/null
utf8 "$work/day.ini" >"$work/day.txt"
[ "$(grep '^\[' "$work/day.txt" | paste -sd,)" = "[Clock],[DayInfomation]" ] || problem "day calendar sections"
[ "$(sed -n '/^\[Clock\]/,/^$/p' "$work/day.txt" | grep -c '=')" = 8 ] || problem "Clock should hold 3 + 5 keys"

# Hand-edited files: UTF-8 without a byte order mark, and Shift_JIS.
printf '[Clock]\r\nColor=10,20\r\nFontName=游ゴシック\r\nxPosi=7\r\n' >"$work/hand-utf8.ini"
runB --import-settings "$work/hand-utf8.ini" --categories colours >/dev/null
runB --print-settings >"$work/hand.txt"
grep -qx "Color=10,20,192" "$work/hand.txt" || problem "short colour: $(grep '^Color=' "$work/hand.txt")"
grep -qx "FontName=游ゴシック" "$work/hand.txt" || problem "UTF-8 face: $(grep '^FontName=' "$work/hand.txt")"
grep -qx "xPosi=512" "$work/hand.txt" || problem "size and position changed though not chosen"
printf '[Clock]\r\nFontName=ＭＳ 明朝\r\n' | iconv -f UTF-8 -t SHIFT_JIS >"$work/hand-sjis.ini"
runB --import-settings "$work/hand-sjis.ini" --categories colours >/dev/null
runB --print-settings | grep -qx "FontName=ＭＳ 明朝" || problem "Shift_JIS face not read"

# Bad input.
# A file of one category loaded without --categories changes that category
# alone: the alarms and the world clock's places stay as they were.
runB --alarms --at "2026-05-06 10:00:00" >"$work/alarms.before"
# (at one moment: the world clock's lines show the places' current times)
runB --world --at "2026-05-06 10:00:00" >"$work/world.before"
runB --export-settings "$work/size.ini" --categories size >/dev/null
runB --import-settings "$work/size.ini" >"$work/size.out"
cmp -s "$work/alarms.before" <(runB --alarms --at "2026-05-06 10:00:00") || problem "a file of sizes changed the alarms"
cmp -s "$work/world.before" <(runB --world --at "2026-05-06 10:00:00") || problem "a file of sizes changed the world clock"
grep -q "※時計の大きさ、位置などの設定" "$work/size.out" || problem "the loaded category is not named"
grep -q "ファイルになかった次の設定は、そのままです。" "$work/size.out" && grep -q "※アラームの設定" "$work/size.out" ||
    problem "the categories not in the file are not named: $(cat "$work/size.out")"
set +e
head -c 3000 /dev/urandom >"$work/noise.ini"
: >"$work/empty.ini"
for file in noise.ini empty.ini; do
    runB --import-settings "$work/$file" >/dev/null 2>"$work/refused.err"
    [ $? -eq 1 ] || problem "$file was not refused"
    grep -q "マルボリンの設定ファイルではありません" "$work/refused.err" || problem "$file: $(cat "$work/refused.err")"
done
runB --print-settings | grep -qx "SecHandColor=1,2,3" || problem "a refused file changed a colour"
cmp -s "$work/alarms.before" <(runB --alarms --at "2026-05-06 10:00:00") || problem "a refused file changed the alarms"
runB --export-settings "$work/x.ini" --categories size,colors >/dev/null 2>&1
[ $? -eq 2 ] || problem "an unknown category does not exit with 2"
runB --export-settings "$work/no/such/folder/x.ini" >/dev/null 2>"$work/unwritable.err"
[ $? -eq 1 ] || problem "an unwritable file does not fail"
grep -q "$work/no/such/folder/x.ini" "$work/unwritable.err" || problem "the message does not name the file"
runB --import-settings "$work/missing.ini" >/dev/null 2>&1
[ $? -eq 1 ] || problem "a missing file does not fail"
set -e

[ $fail -eq 0 ] && echo "settings files: ok"
exit $fail
