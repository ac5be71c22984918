# Services for the tests, sourced by test.sh: an Xvfb display, a PulseAudio
# server with a null sink, and a private D-Bus session bus. Nothing here
# touches the user's own session: each service is new and private to the run.

start_test_services() {
  export MARVOLIN_TEST_RUNTIME
  MARVOLIN_TEST_RUNTIME="$(mktemp -d /tmp/marvolin-test-run.XXXXXX)"
  chmod 700 "$MARVOLIN_TEST_RUNTIME"
  export XDG_RUNTIME_DIR="$MARVOLIN_TEST_RUNTIME"
  export HOME="${HOME:-/root}"

  # X server
  local disp=99
  while [ -e "/tmp/.X11-unix/X$disp" ] || [ -e "/tmp/.X$disp-lock" ]; do disp=$((disp + 1)); done
  Xvfb ":$disp" -screen 0 1920x1080x24 -nolisten tcp >"$MARVOLIN_TEST_RUNTIME/xvfb.log" 2>&1 &
  MARVOLIN_XVFB_PID=$!
  export DISPLAY=":$disp"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$disp" ] && break; sleep 0.1; done

  # Private session bus
  eval "$(dbus-launch --sh-syntax)"
  export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID

  # Sound server with a null sink, so that real playback can be observed
  pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit --log-target=stderr \
    -n --load="module-native-protocol-unix auth-anonymous=1 socket=$MARVOLIN_TEST_RUNTIME/pulse.sock" \
    --load="module-null-sink sink_name=marvolin_test" --load="module-always-sink" \
    >"$MARVOLIN_TEST_RUNTIME/pulse.log" 2>&1 &
  MARVOLIN_PULSE_PID=$!
  export PULSE_SERVER="unix:$MARVOLIN_TEST_RUNTIME/pulse.sock"
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl set-default-sink marvolin_test >/dev/null 2>&1 || true
}

stop_test_services() {
  [ -n "${MARVOLIN_PULSE_PID:-}" ] && kill "$MARVOLIN_PULSE_PID" 2>/dev/null || true
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  [ -n "${MARVOLIN_XVFB_PID:-}" ] && kill "$MARVOLIN_XVFB_PID" 2>/dev/null || true
  [ -n "${MARVOLIN_TEST_RUNTIME:-}" ] && rm -rf "$MARVOLIN_TEST_RUNTIME"
}
