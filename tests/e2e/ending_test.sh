#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every way the program is ended, each mid-run, in a real X server: its close button, SIGTERM,
# SIGINT and SIGHUP, and its window destroyed by another X client (XDestroyWindow, as xdotool's
# windowclose does); then a signal while it starts and while it tears down, and a start with
# descriptors 0 to 2 closed. Each must end it as closing the window does: exit code 0, soon, and,
# in a sanitized build, with no report, leaks included. Usage: ending_test.sh <animdemo> <CloseWindow>
set -euo pipefail
PROGRAM=$1
CLOSE=$2
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/xvfb.sh"

start_xvfb "$WORK"

# Started with the three signals at their defaults: a script's background job has SIGINT
# ignored, and the program keeps a signal ignored that it was started with ignored.
start_mid_run() {
  env --default-signal=TERM,INT,HUP "$PROGRAM" >"$WORK/output" 2>&1 &
  APP_PID=$!
  WINDOW=$(find_window Form3 20) || fail "no window titled Form3"
  sleep 0.5
  xdotool mousemove --window "$WINDOW" 268 60 click 1 # Run
  sleep 0.3
}

echo "the close button mid-run ends the program with exit code 0"
start_mid_run
"$CLOSE" "$WINDOW"
expect_clean_exit "the close button"

for signal in TERM INT HUP; do
  echo "SIG$signal mid-run ends the program with exit code 0"
  start_mid_run
  kill -s "$signal" "$APP_PID"
  expect_clean_exit "SIG$signal"
done

echo "the window destroyed by another client ends the program with exit code 0"
start_mid_run
xdotool windowclose "$WINDOW"
expect_clean_exit "XDestroyWindow"
# A signal at either edge of the program's life, sent by strace at a system call there: the first
# connection the program opens while it starts (before any window), and the shutdown of its display
# connection after the window has closed. LeakSanitizer cannot work under a tracer; leaks are
# checked in the cases above.
for signal in TERM INT; do
  for moment in connect shutdown; do
    echo "SIG$signal at the first $moment ends the program with exit code 0"
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" env --default-signal=TERM,INT,HUP \
      strace -f -o /dev/null -e trace="$moment" -e inject="$moment:signal=$signal:when=1" \
      "$PROGRAM" >"$WORK/output" 2>&1 &
    APP_PID=$!
    if [ "$moment" = shutdown ]; then
      WINDOW=$(timeout 20 xdotool search --sync --name '^Form3$' | head -n1) || fail "no window titled Form3"
      "$CLOSE" "$WINDOW"
    fi
    expect_clean_exit "SIG$signal at the first $moment"
  done
done

# Started with standard input, output and error closed, and debug logging on: the display connection
# must not become standard error, so the window opens and the log goes nowhere.
echo "with descriptors 0 to 2 closed, they are held on /dev/null and the program runs and ends as usual"
QT_LOGGING_RULES='*.debug=true' env --default-signal=TERM,INT,HUP "$PROGRAM" <&- >&- 2>&- &
APP_PID=$!
: >"$WORK/output"
WINDOW=$(timeout 20 xdotool search --sync --name '^Form3$' | head -n1) || fail "no window with descriptors 0 to 2 closed"
for descriptor in 0 1 2; do
  held=$(readlink "/proc/$APP_PID/fd/$descriptor")
  [ "$held" = /dev/null ] || fail "descriptor $descriptor is $held, not /dev/null"
done
"$CLOSE" "$WINDOW"
expect_clean_exit "descriptors 0 to 2 closed"
echo "PASS"
