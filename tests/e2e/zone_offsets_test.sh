#!/usr/bin/env bash
# The world clock's zones against the system's tz database, the computer's own
# zone, and the world-clock entries of a first start.
#
# For every zone of --zones and each month of the rule year, the local time
# --world shows at noon UTC of the 15th must carry the offset `date` gives for
# the zone's tz id. Zones whose year cannot be written as Sunday rules carry
# the closest record; they are listed, and a difference is allowed only there.
set -euo pipefail

bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

year=$(date -u +%Y)
TZ=UTC "$bin" --zones >"$work/zones.tsv"
count=$(wc -l <"$work/zones.tsv")
[ "$count" -ge 100 ] && [ "$count" -le 180 ] || problem "--zones printed $count zones"

# Closest records.
closest=$(awk -F'\t' '$10 == "closest" {print $2}' "$work/zones.tsv")
echo "zones with closest records in $year: $(echo "$closest" | paste -sd, -)"

# Entries of eight zones at a time, written into a profile as a registry file.
make_profile() {  # $1 = profile folder, stdin = zone lines
    local reg="$1.reg" n=0
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n'
        printf '[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\TimeZone]\r\n'
        local lines
        lines=$(cat)
        printf '"ZoneNumber"=dword:%08x\r\n' "$(echo "$lines" | wc -l)"
        while IFS=$'\t' read -r index key iana _; do
            n=$((n + 1))
            printf '\r\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin\\TimeZone\\%02d]\r\n' "$n"
            printf '"Name"="%s"\r\n"ZoneManual"=dword:00000001\r\n' "$iana"
            printf '"ZoneListIndex"=dword:%08x\r\n"ZoneListKeyname"="%s"\r\n' "$index" "$key"
        done <<<"$lines"
    } >"$reg"
    mkdir -p "$1"
    "$bin" --profile "$1" --import-registry "$reg" >/dev/null
}

# Noon UTC of the 15th of each month of the rule year.
months=$(seq 1 12)
for month in $months; do date -u -d "$(printf '%s-%02d-15 12:00:00' "$year" "$month")" +@%s; done >"$work/epochs"
mapfile -t epochs < <(tr -d @ <"$work/epochs")

# The tz database's offset (minutes east of UTC) of every zone at those
# moments: one `date` per zone for the twelve of them.
declare -A expected
while IFS=$'\t' read -r _ _ iana _; do
    [ -n "${expected[$iana,1]:-}" ] && continue
    month=0
    while read -r z; do
        month=$((month + 1))
        v=$((10#${z:1:2} * 60 + 10#${z:3:2}))
        [ "${z:0:1}" = "-" ] && v=$((-v))
        expected[$iana,$month]=$v
    done < <(TZ="$iana" date -f "$work/epochs" +%z)
done <"$work/zones.tsv"

checked=0
split -l 8 "$work/zones.tsv" "$work/chunk."
for chunk in "$work"/chunk.*; do
    profile="$chunk.profile"
    make_profile "$profile" <"$chunk"
    for month in $months; do
        at=$(printf '%s-%02d-15 12:00:00' "$year" "$month")
        epoch=${epochs[$((month - 1))]}
        TZ=UTC "$bin" --profile "$profile" --at "$at" --world >"$chunk.world"
        [ "$(wc -l <"$chunk.world")" -eq "$(wc -l <"$chunk")" ] || problem "--world lines for $chunk"
        # The local times shown, as seconds since 1970 read as UTC: one `date` for the chunk.
        while IFS=$'\t' read -r iana local; do
            # The shown time lies whole minutes from the moment: the tool looks
            # at the very moment --at names.
            shown=$((local - epoch))
            want=${expected[$iana,$month]:-}
            checked=$((checked + 1))
            if [ -z "$want" ] || [ "$shown" != $((want * 60)) ]; then
                key=$(awk -F'\t' -v id="$iana" '$3 == id {print $2; exit}' "$work/zones.tsv")
                if grep -qxF "$key" <<<"$closest" && [ $((shown % 60)) = 0 ]; then
                    echo "note: $key ($iana) $at: $((shown / 60)), tz database $want (closest record)"
                else
                    problem "$key ($iana) $at: world clock ${shown} s, tz database ${want:-?} min"
                fi
            fi
        done < <(paste <(cut -f1 "$chunk.world") <(cut -f2 "$chunk.world" | date -u -f - +%s))
    done
done
echo "compared $checked zone-months"

# The computer's own zone.
for pair in "Asia/Tokyo:Tokyo Standard Time" "Europe/London:GMT Standard Time" \
            "America/New_York:Eastern Standard Time" "UTC:UTC" \
            "Asia/Kolkata:India Standard Time" "Europe/Dublin:GMT Standard Time"; do
    tz=${pair%%:*} key=${pair#*:}
    found=$(TZ="$tz" "$bin" --zones | awk -F'\t' '$11 == "computer" {print $2}')
    [ "$found" = "$key" ] || problem "TZ=$tz: computer zone '$found', expected '$key'"
done

# A first start writes the four default entries, and --world shows them.
first="$work/first"
world=$(TZ=UTC "$bin" --profile "$first" --at "$year-07-01 12:00:00" --world)
echo "$world"
[ "$(echo "$world" | cut -f1 | paste -sd,)" = "日本,ロンドン,北京,ニューヨーク" ] || problem "default entries: $world"
# The clock of --at runs on from its start: a slow machine may be a few seconds on.
echo "$world" | grep -qP "^日本\t$year-07-01 21:00:0\d\t540\t夏時間なし$" || problem "Japan row"
echo "$world" | grep -qP "^ニューヨーク\t$year-07-01 08:00:0\d\t-240\t夏時間開始 : .*\\\\n夏時間終了 : .*\\\\n\[夏時間施行中\]$" ||
    problem "New York row"
subkeys=$("$bin" --profile "$first" --export-registry | grep -o 'Marvolin\\TimeZone\\[0-9]*\]' | paste -sd,)
[ "$subkeys" = 'Marvolin\TimeZone\01],Marvolin\TimeZone\02],Marvolin\TimeZone\03],Marvolin\TimeZone\04]' ] ||
    problem "stored subkeys: $subkeys"

exit $fail
