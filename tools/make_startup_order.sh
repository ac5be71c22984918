#!/usr/bin/env bash
# Writes tools/startup_functions.txt: the program's own functions that a
# start and a running, idle clock execute, for the linker to place side by
# side at the front of the code (see the marvolin target in CMakeLists.txt).
# The kernel maps a program's code in 64 KB windows around each page it
# touches; with these functions together, the few hundred KB they fill are
# all an idle clock keeps of its code, not most of the 1.7 MB.
#
#   tools/make_startup_order.sh [BINARY]
#
# BINARY (default build/marvolin) runs under callgrind on the private test
# services: once on a fresh profile past a minute change, once more on the
# profile it made. The list is every function of the program that either
# run executed, by its linker name, sorted (so that a new list differs from
# the old one only where the code did). Run it again
# when start-up or the per-second path changes much: a function missing from
# the list still works, it only lands among the rarely used code.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "${1:-$here/build/marvolin}")
out="$here/tools/startup_functions.txt"
[ -x "$bin" ] || { echo "no clock program at $bin" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }

# shellcheck source=test_services.sh
source "$here/tools/test_services.sh"
start_test_services
work=$(mktemp -d)
clock=""
cleanup() {
    [ -n "$clock" ] && { kill "$clock" 2>/dev/null || true; wait "$clock" 2>/dev/null || true; }
    rm -rf "$work"
    stop_test_services
}
trap cleanup EXIT

# One run of SECONDS under callgrind, its profile kept as OUT.
profile_run() {
    local seconds=$1 outfile=$2
    valgrind --tool=callgrind --demangle=no --dump-instr=no --callgrind-out-file="$outfile" \
        "$bin" --profile "$work/profile" >>"$work/clock.log" 2>&1 &
    clock=$!
    sleep "$seconds"
    kill -0 "$clock" 2>/dev/null || { echo "the clock ended early:" >&2; cat "$work/clock.log" >&2; exit 1; }
    kill "$clock"
    wait "$clock" 2>/dev/null || true
    clock=""
}
# A fresh start takes 20-30 s under callgrind; 75 s take it past a minute.
profile_run 75 "$work/fresh.cg"
profile_run 45 "$work/existing.cg"

# The functions of the program's own object (known by its file name: the
# path callgrind gives may be another name of the same file) in callgrind's
# compressed format: "ob=(n) name" and "fn=(n) name" name an object or function the
# first time and give only "(n)" afterwards.
awk -v prog="/${bin##*/}" '
    function named(kind, v,    id) {
        if (match(v, /^\([0-9]+\)/)) {
            id = substr(v, 2, RLENGTH - 2)
            v = substr(v, RLENGTH + 1); sub(/^ /, "", v)
            if (v != "") names[kind, id] = v
            return names[kind, id]
        }
        return v
    }
    /^ob=/ { ob = named("ob", substr($0, 4)); next }
    /^cob=/ { named("ob", substr($0, 5)); next }
    /^cfn=/ { named("fn", substr($0, 5)); next }
    /^fn=/ {
        f = named("fn", substr($0, 4))
        if (substr(ob, length(ob) - length(prog) + 1) == prog) print f
    }' "$work/fresh.cg" "$work/existing.cg" | LC_ALL=C sort -u >"$work/order"
[ -s "$work/order" ] || { echo "no functions of $bin in the profiles" >&2; exit 1; }
mv "$work/order" "$out"
echo "$(wc -l <"$out") functions in $out"
