#!/usr/bin/env bash
# A flood of connections to the clock's socket, under a low descriptor
# limit, never takes the one-clock guard away: the clock still answers a
# second start, and no second clock runs on the profile.
set -uo pipefail
source "$(dirname "$0")/app_common.sh"

# A runtime folder of the test's own, so that the clock's socket is the only one in it.
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
p="$work/profile"
# clocks: the number of clocks running on the profile.
clocks() { pgrep -f -x -- "$bin --profile $p" | grep -c . ; }

(ulimit -n 64; exec "$bin" --profile "$p" >>"$work/clock.log" 2>&1) &
clock_pid=$!; pids+=("$clock_pid")
wait_for_window "$clock_pid" >/dev/null || { problem "no clock window"; exit 1; }
sock=$(ls "$XDG_RUNTIME_DIR"/marvolin-*.sock)

# 1,000 connections held open while the second starts come.
/usr/bin/python3 - "$sock" "$work/flood.ready" <<'PY' &
import resource, socket, sys, time
resource.setrlimit(resource.RLIMIT_NOFILE, (4096, 4096))
held = []
for _ in range(1000):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.settimeout(0.05)
    try:
        s.connect(sys.argv[1])
        held.append(s)
    except OSError:
        s.close()
open(sys.argv[2], "w").write(str(len(held)))
time.sleep(60)
PY
flood=$!; pids+=("$flood")
for _ in $(seq 300); do [ -s "$work/flood.ready" ] && break; sleep 0.1; done
[ -s "$work/flood.ready" ] || problem "the flood did not start"
echo "connections held: $(cat "$work/flood.ready")"

for n in 1 2 3; do
    timeout 30 "$bin" --profile "$p" >>"$work/second.log" 2>&1
    st=$?
    [ "$st" = 0 ] || problem "second start $n ended with $st: $(cat "$work/second.log")"
    [ "$(clocks)" = 1 ] || problem "after second start $n, $(clocks) clocks run on the profile"
done
[ -S "$sock" ] || problem "the clock's socket is gone"
kill -0 "$clock_pid" 2>/dev/null || problem "the clock ended: $(cat "$work/clock.log")"
kill "$flood"
[ "$fail" = 0 ] && echo "PASS"
exit "$fail"
