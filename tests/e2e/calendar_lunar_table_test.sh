#!/usr/bin/env bash
# The committed old-calendar table is exactly what its generator computes
# (so the table is never edited by hand), and the generator's own checks
# against the given rows and leap months pass.
set -euo pipefail

src=${MARVOLIN_SOURCE_DIR:?MARVOLIN_SOURCE_DIR is not set}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! python3 "$src/tools/lunar_table_gen.py" >"$work/lunar_table.cpp" 2>"$work/gen.err"; then
    echo "FAIL: the generator stopped:"; cat "$work/gen.err"; exit 1
fi
if ! diff -u "$src/src/calendar/lunar_table.cpp" "$work/lunar_table.cpp" >"$work/diff.txt"; then
    echo "FAIL: src/calendar/lunar_table.cpp differs from the generator's output:"; head -40 "$work/diff.txt"; exit 1
fi
echo "lunar table: matches its generator"
