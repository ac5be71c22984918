# Services for the tests, sourced by test.sh: an Xvfb display, a PulseAudio
# server with a null sink, and a private D-Bus session bus with recording
# stand-ins for the login manager, the session managers and the screen saver.
# Nothing here touches the user's own session: each service is new and
# private to the run, and MARVOLIN_LOGIN1_BUS=session sends the clock's power
# actions to the stand-in instead of the system's login manager.
#
# Sourcing this file without calling start_test_services only defines the
# helpers at the end, which the end-to-end scripts use to look at the sound
# server and the recorded D-Bus calls.

start_test_services() {
  export MARVOLIN_TEST_RUNTIME
  MARVOLIN_TEST_RUNTIME="$(mktemp -d /tmp/marvolin-test-run.XXXXXX)"
  chmod 700 "$MARVOLIN_TEST_RUNTIME"
  export XDG_RUNTIME_DIR="$MARVOLIN_TEST_RUNTIME"
  export HOME="${HOME:-/root}"
  # The toolkit's own dialogs, whatever desktop the tests are started from:
  # a desktop's platform theme would bring its own file chooser.
  export QT_QPA_PLATFORMTHEME=generic

  # X server. Xvfb picks a free display number itself and reports it once it
  # takes connections: runs started at the same time (several builders on
  # one machine) never share a display, and no test starts before it is up.
  local displayfd disp=""
  exec {displayfd}<> <(:)
  # -noreset: an X server that resets when its last client leaves drops a
  # client that connects in the same moment (a busy machine makes that
  # likely: one test's window appears while another's helper ends).
  Xvfb -displayfd "$displayfd" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$MARVOLIN_TEST_RUNTIME/xvfb.log" 2>&1 &
  MARVOLIN_XVFB_PID=$!
  read -r -t 30 -u "$displayfd" disp || { echo "test services: the X server did not start:" >&2; cat "$MARVOLIN_TEST_RUNTIME/xvfb.log" >&2; }
  exec {displayfd}>&-
  export DISPLAY=":$disp"

  # Private session bus
  eval "$(timeout 30 dbus-launch --sh-syntax)"
  export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID

  # Recording stand-ins on it; the login manager is looked for on this bus.
  export MARVOLIN_LOGIN1_BUS=session
  export MARVOLIN_STANDIN_LOG="$MARVOLIN_TEST_RUNTIME/dbus_calls.log"
  : >"$MARVOLIN_STANDIN_LOG"
  # Debian's own interpreter: python3-dbus and python3-gi belong to it.
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/dbus_standins.py" >"$MARVOLIN_TEST_RUNTIME/standins.log" 2>&1 &
  MARVOLIN_STANDINS_PID=$!
  for _ in $(seq 300); do marvolin_standins_ready && break; sleep 0.1; done

  # Sound server with a null sink, so that real playback can be observed
  pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit --log-target=stderr \
    -n --load="module-native-protocol-unix auth-anonymous=1 socket=$MARVOLIN_TEST_RUNTIME/pulse.sock" \
    --load="module-null-sink sink_name=marvolin_test" --load="module-always-sink" \
    >"$MARVOLIN_TEST_RUNTIME/pulse.log" 2>&1 &
  MARVOLIN_PULSE_PID=$!
  export PULSE_SERVER="unix:$MARVOLIN_TEST_RUNTIME/pulse.sock"
  for _ in $(seq 300); do timeout 5 pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  timeout 10 pactl set-default-sink marvolin_test >/dev/null 2>&1 || true
}

stop_test_services() {
  local pid pids=() try
  for pid in "${MARVOLIN_STANDINS_PID:-}" "${MARVOLIN_PULSE_PID:-}" "${DBUS_SESSION_BUS_PID:-}" "${MARVOLIN_XVFB_PID:-}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && pids+=("$pid")
  done
  # The services may still write into their runtime folder while they end
  # (a sound server leaves its files there): wait for them, briefly, before
  # the folder goes. Ending the services never changes the tests' status.
  for try in $(seq 50); do
    marvolin_any_running "${pids[@]}" || break
    sleep 0.1
  done
  if [ -n "${MARVOLIN_TEST_RUNTIME:-}" ]; then
    rm -rf "$MARVOLIN_TEST_RUNTIME" 2>/dev/null || { sleep 0.5; rm -rf "$MARVOLIN_TEST_RUNTIME" 2>/dev/null; } || true
  fi
  return 0
}

# True while any of the processes is still running (one that has ended but
# is not yet reaped counts as ended).
marvolin_any_running() {
  local pid state
  for pid in "$@"; do
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) || continue
    [ -n "$state" ] && [ "$state" != Z ] && return 0
  done
  return 1
}

# --- Helpers for the tests ---------------------------------------------------

# Starts an X server of the caller's own and points DISPLAY at it, for a test
# that looks for windows by title, reads the clipboard or moves the pointer,
# which tests running beside it must not see or disturb. Sets
# MARVOLIN_PRIVATE_XVFB_PID; marvolin_stop_private_display ends it. False when
# the server did not come up within 30 s.
# The server never resets (see start_test_services), and the display is
# taken only when the server started here is the one listening on it: a
# display that does not answer, or whose socket belongs to another server
# (servers starting and ending side by side), is given up and another
# server started.
marvolin_private_display() {
  local fd disp log="${1:-/dev/null}" try
  for try in 1 2 3 4 5; do
    disp=""
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp -noreset >>"$log" 2>&1 &
    MARVOLIN_PRIVATE_XVFB_PID=$!
    read -r -t 30 -u "$fd" disp
    exec {fd}>&-
    if [ -n "$disp" ] && marvolin_display_owned_by "$MARVOLIN_PRIVATE_XVFB_PID" "$disp" &&
      timeout 10 xdpyinfo -display ":$disp" >/dev/null 2>&1; then
      export DISPLAY=":$disp"
      return 0
    fi
    echo "test services: X server on display :$disp does not answer (try $try)" >>"$log"
    marvolin_stop_private_display
  done
  return 1
}

# True when process $1 holds the listening socket of display :$2, the
# abstract one that clients try first.
marvolin_display_owned_by() {
  local inode
  inode=$(awk -v name="@/tmp/.X11-unix/X$2" '$8 == name { print $7; exit }' /proc/net/unix)
  [ -n "$inode" ] && ls -l "/proc/$1/fd" 2>/dev/null | grep -q "socket:\[$inode\]"
}

marvolin_stop_private_display() {
  local pid="${MARVOLIN_PRIVATE_XVFB_PID:-}" i
  MARVOLIN_PRIVATE_XVFB_PID=""
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null
  # Gone before the next server starts, so that its display is free again.
  for i in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  return 0
}

# True when the recording stand-ins own their names on the session bus.
marvolin_standins_ready() {
  timeout 10 dbus-send --session --print-reply --reply-timeout=5000 --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.marvolin.TestStandins 2>/dev/null | grep -q "boolean true"
}

# True only under the test services: the private bus with the stand-ins, and
# the login manager pointed at it. Tests that make power calls check this first.
marvolin_private_services() {
  [ -n "${MARVOLIN_TEST_RUNTIME:-}" ] && [ "${MARVOLIN_LOGIN1_BUS:-}" = session ] && marvolin_standins_ready
}

# The D-Bus calls recorded so far, one "<interface>.<method> <args>" a line.
marvolin_dbus_calls() { cat "${MARVOLIN_STANDIN_LOG:-$MARVOLIN_TEST_RUNTIME/dbus_calls.log}" 2>/dev/null; }

# Control of the stand-ins: marvolin_standin SetAnswer string:CanReboot string:no,
# marvolin_standin SetScreenSaverActive boolean:true, marvolin_standin Reset.
marvolin_standin() {
  local method="$1"; shift
  timeout 10 dbus-send --session --print-reply --reply-timeout=5000 --dest=org.marvolin.TestStandins /org/marvolin/TestStandins \
    "org.marvolin.TestStandins.$method" "$@" >/dev/null
}

# Number of streams playing into the sound server now.
marvolin_sink_inputs() { timeout 5 pactl list short sink-inputs 2>/dev/null | grep -c . ; }

# Waits up to $1 seconds (default 5) for a stream to play; true when one did.
marvolin_wait_for_sink_input() {
  local limit="${1:-5}" i
  for i in $(seq $((limit * 10))); do
    [ "$(marvolin_sink_inputs)" -gt 0 ] && return 0
    sleep 0.1
  done
  return 1
}

# Starts a session bus of the caller's own with the recording notification
# service and tray watcher of desktop_standins.py, logging to $1, and points
# DBUS_SESSION_BUS_ADDRESS at it. Sets MARVOLIN_DESKTOP_BUS_PID and
# MARVOLIN_DESKTOP_STANDINS_PID; marvolin_stop_desktop_standins ends both.
# False when the stand-ins did not come up within 10 s.
marvolin_desktop_standins() {
  export MARVOLIN_DESKTOP_LOG="$1"
  : >"$MARVOLIN_DESKTOP_LOG"
  eval "$(timeout 20 dbus-launch --sh-syntax)"
  MARVOLIN_DESKTOP_BUS_PID=$DBUS_SESSION_BUS_PID
  export DBUS_SESSION_BUS_ADDRESS
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/desktop_standins.py" >>"$MARVOLIN_DESKTOP_LOG.err" 2>&1 &
  MARVOLIN_DESKTOP_STANDINS_PID=$!
  local i
  for i in $(seq 100); do
    timeout 10 dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.marvolin.DesktopStandins 2>/dev/null | grep -q "boolean true" && return 0
    sleep 0.1
  done
  return 1
}

marvolin_stop_desktop_standins() {
  [ -n "${MARVOLIN_DESKTOP_STANDINS_PID:-}" ] && kill "$MARVOLIN_DESKTOP_STANDINS_PID" 2>/dev/null
  [ -n "${MARVOLIN_DESKTOP_BUS_PID:-}" ] && kill "$MARVOLIN_DESKTOP_BUS_PID" 2>/dev/null
  MARVOLIN_DESKTOP_STANDINS_PID="" MARVOLIN_DESKTOP_BUS_PID=""
  return 0
}

# Control of the desktop stand-ins: marvolin_desktop InvokeAction uint32:1 string:snooze.
marvolin_desktop() {
  local method="$1"; shift
  timeout 10 dbus-send --session --print-reply --dest=org.marvolin.DesktopStandins /org/marvolin/DesktopStandins \
    "org.marvolin.DesktopStandins.$method" "$@"
}
