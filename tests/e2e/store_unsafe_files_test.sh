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
# Each message names what is wrong with the file.
while IFS='|' read -r tool f said; do
    out=$(timeout 20 "$bin" --profile "$p" "$tool" "$f" 2>&1); st=$?
    [ "$st" = 1 ] || problem "$tool $f ended with $st"
    grep -qF "$said" <<<"$out" || problem "$tool $f said: $out (not: $said)"
done <<EOF
--import-registry|/dev/zero|not a regular file but a character device
--import-registry|/dev/urandom|not a regular file but a character device
--import-registry|$work/fifo|a named pipe that no program writes to
--import-registry|$work/huge.reg|larger than
--import-settings|/dev/zero|not a regular file but a character device
--import-settings|$work/fifo|not a regular file but a named pipe
--import-settings|$work|not a regular file but a folder
--import-settings|$work/none.ini|no such file
--import-settings|$work/huge.reg|larger than
EOF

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
