#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program ended again and again under headless Wayland compositors: on sway (wlroots) by the
# compositor's close, at once after its window appears and later, and by SIGTERM, at rest and mid-run
# (Space on the Run button through a virtual keyboard); on weston by
# SIGTERM at moments from its start to rest. Each end must be exit code 0 within 10 s: Qt's own
# Wayland teardown could wait for ever (WaylandEnding.h says why). Compositors refuse root, so as
# root they run as nobody; the program connects as whoever runs the test.
# Usage: wayland_closing_test.sh <animdemo> [closes on sway] [signals on each compositor]
set -euo pipefail
PROGRAM=$1
CLOSES=${2:-30}
SIGNALS=${3:-15}
source "$(dirname "$0")/harness.sh"

source "$(dirname "$0")/wayland.sh"

chmod 755 "$WORK"
make_runtime "$WORK/runtime"

start_program() {
  env --default-signal=TERM,INT,HUP XDG_RUNTIME_DIR="$WAYLAND_RUNTIME" WAYLAND_DISPLAY="$WAYLAND_SOCKET" QT_QPA_PLATFORM=wayland \
    "$PROGRAM" >"$WORK/output" 2>&1 &
  APP_PID=$!
}

# Before main, while the loader maps the libraries, no program can take a signal: the moments
# are counted from when it has (SigCgt holds SIGTERM, bit 15).
wait_signals_taken() {
  for _ in $(seq 400); do
    local caught
    caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$APP_PID/status" 2>/dev/null) || true
    [ -n "$caught" ] && (( 0x$caught & 0x4000 )) && return 0
    sleep 0.005
  done
  fail "the program never took SIGTERM"
}

# sway: the window closed by the compositor, at once and later; SIGTERM at rest.
printf 'xwayland disable\n' >"$WORK/sway.conf"
chmod 644 "$WORK/sway.conf"
start_compositor "$WORK/server.log" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$WORK/sway.conf" || fail "sway did not start"
find_sway_ipc || fail "sway did not start"

window_shown() { sway_window_shown "$APP_PID"; }
start_shown() { # WHAT: the program, once its window is on sway
  start_program
  for _ in $(seq 200); do window_shown && break; sleep 0.05; done
  window_shown || fail "$1: no window on sway"
}
# Space on the Run button, which has the focus at start, through a virtual keyboard. wtype waits
# before the key so that the window has taken the new keyboard's focus.
press_space() { env XDG_RUNTIME_DIR="$WAYLAND_RUNTIME" WAYLAND_DISPLAY="$WAYLAND_SOCKET" wtype -s 300 -k space || fail "wtype failed"; }
# COUNT times: START the program (a function given the step's name), wait the next of DELAYS, end it
# by the compositor's close or by SIGTERM, and expect a clean exit.
end_each_time() { # COUNT START WHAT close|SIGTERM DELAY...
  local count=$1 start=$2 what=$3 how=$4 i
  shift 4
  local delays=("$@")
  for i in $(seq "$count"); do
    "$start" "$what $i"
    sleep "${delays[i % ${#delays[@]}]}"
    case $how in
      close) swaymsg "[pid=$APP_PID] kill" >/dev/null ;;
      SIGTERM) kill -TERM "$APP_PID" ;;
    esac
    expect_clean_exit "sway, $what $i"
  done
}
echo "sway: $CLOSES closes by the compositor, each must end with exit code 0"
end_each_time "$CLOSES" start_shown close close 0 0 0.05 0.3
echo "sway: $SIGNALS SIGTERMs at rest, each must end with exit code 0"
end_each_time "$SIGNALS" start_shown SIGTERM SIGTERM 0.2

# Mid-run: once a screenshot has shown that Space starts a run, the same ends at moments of the run.
panel_shot() { sway_panel_shot "$APP_PID" "$1" || fail "no screenshot of the panel"; }
start_mid_run() {
  start_shown "$1"
  sleep 0.2
  press_space
}
echo "sway: Space starts a run that the screen shows"
start_shown "the check"
sleep 0.2
panel_shot "$WORK/rest.png"
press_space
sleep 0.4
panel_shot "$WORK/running.png"
[ "$(compare -metric AE "$WORK/rest.png" "$WORK/running.png" null: 2>&1)" != 0 ] ||
  fail "the circle did not move after Space on the Run button"
kill -TERM "$APP_PID"
expect_clean_exit "sway, SIGTERM after the check"
echo "sway: $CLOSES closes by the compositor and $SIGNALS SIGTERMs mid-run, each must end with exit code 0"
end_each_time "$CLOSES" start_mid_run "mid-run close" close 0.05 0.2 0.4 0.7
end_each_time "$SIGNALS" start_mid_run "mid-run SIGTERM" SIGTERM 0.05 0.2 0.4 0.7
stop_compositor

# weston: SIGTERM from the start to rest (it has no way to close a client's window from outside).
start_compositor "$WORK/server.log" weston --backend=headless-backend.so --socket=wayland-weston --idle-time=0 \
  --no-config || fail "weston did not start"
delays=(0 0.02 0.05 0.1 0.2 0.4 0.8)
echo "weston: $SIGNALS SIGTERMs, each must end with exit code 0"
for i in $(seq "$SIGNALS"); do
  start_program
  wait_signals_taken
  sleep "${delays[i % ${#delays[@]}]}"
  kill -TERM "$APP_PID"
  expect_clean_exit "weston, SIGTERM $i"
done
stop_compositor
echo "PASS"
