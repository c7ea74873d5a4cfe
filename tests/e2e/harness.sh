# SPDX-License-Identifier: MIT
# Sourced by the scripts that start a built program and end it (tests/e2e/*.sh, docs/make-screenshot),
# after setting PROGRAM:
#
#   WORK                    a folder of the script's own, removed when it ends; kept, and named, on
#                           failure when KEEP_WORK_ON_FAILURE=1
#   APP_PID, XVFB_PID,      the program and the display server started last, killed when the script
#   COMPOSITOR_PID          ends if still running
#   fail MESSAGE            says what failed, what the program wrote ($WORK/output) and the end of the
#                           server's log ($WORK/server.log), and exits 1
#   expect_clean_exit WHAT  waits up to 10 s for APP_PID to end, with exit code 0 and no sanitizer report

WORK=$(mktemp -d)
APP_PID=""
XVFB_PID=""
COMPOSITOR_PID=""

harness_cleanup() {
  local status=$?
  [ -n "$APP_PID" ] && kill -KILL "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  [ -n "$COMPOSITOR_PID" ] && kill "$COMPOSITOR_PID" 2>/dev/null || true
  if [ "$status" -ne 0 ] && [ "${KEEP_WORK_ON_FAILURE:-0}" = 1 ]; then
    echo "Screenshots kept in $WORK" >&2
  else
    rm -rf "$WORK"
  fi
}
trap harness_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$WORK/output" ] && { echo "--- what the program wrote:" >&2; head -c 4000 "$WORK/output" >&2; }
  [ -s "$WORK/server.log" ] && { echo "--- the server:" >&2; tail -n 20 "$WORK/server.log" >&2; }
  exit 1
}

expect_clean_exit() {
  for _ in $(seq 100); do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
      local rc=0
      wait "$APP_PID" || rc=$?
      APP_PID=""
      [ "$rc" -eq 0 ] || fail "$1: exit code $rc"
      ! grep -qs 'Sanitizer' "$WORK/output" || fail "$1: a sanitizer report"
      return 0
    fi
    sleep 0.1
  done
  fail "$1: still running 10 s later (hung)"
}
