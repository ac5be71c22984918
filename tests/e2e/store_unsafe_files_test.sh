#!/usr/bin/env bash
# Files that are not regular files, or are far too large, named on the
# command line or in a request to the running clock: a clear message at
# once, and the running clock neither dies nor hangs.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
p="$work/profile"
mkfifo "$work/fifo"
truncate -s 40M "$work/huge.reg"
for f in /dev/zero /dev/urandom "$work/fifo" "$work/huge.reg"; do
    out=$(timeout 20 "$bin" --profile "$p" --import-registry "$f" 2>&1); st=$?
    [ "$st" = 1 ] || problem "--import-registry $f ended with $st"
    grep -q "not a regular file\|larger than\|the file is empty" <<<"$out" || problem "--import-registry $f said: $out"
done

clock_start "$p"
wait_for_window "$clock_pid" >/dev/null || { problem "no clock window"; exit 1; }
sock=$(ls "$XDG_RUNTIME_DIR"/marvolin-*.sock)
# Requests to load settings files that would never end or never open.
for f in /dev/zero "$work/fifo" "$work/huge.reg"; do
    /usr/bin/python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.connect(sys.argv[1])
s.sendall(b"MARVOLIN/1 LOAD 511 " + sys.argv[2].encode().hex().encode() + b"\n")
s.close()' "$sock" "$f"
done
sleep 2
kill -0 "$clock_pid" 2>/dev/null || { problem "the clock ended: $(cat "$work/clock.log")"; exit 1; }
# The clock still answers: it takes a second start at once.
timeout 20 "$bin" --profile "$p" >/dev/null 2>&1 || problem "the clock no longer answers a second start"
[ "$fail" = 0 ] && echo "PASS"
exit "$fail"
