# SPDX-License-Identifier: MIT
# Sourced by the scripts that drive a built program in a real X server (tests/e2e/*.sh,
# docs/make-screenshot, bench/compare), which kill XVFB_PID when they end; tests/e2e/xvfb.py is
# the Python scripts' twin.
#
#   start_xvfb WORK [SCREEN [OPTION...]]
#                                 Xvfb on a free display (SCREEN defaults to 800x600x24), with more
#                                 options for Xvfb if given: exports DISPLAY and sets XVFB_PID. WORK
#                                 is a folder for the server's answer.
#   find_window TITLE [SECONDS]   the id of the first window titled exactly TITLE, waiting for it
#                                 SECONDS (default 10); fails when none comes

start_xvfb() {
  local work=$1 screen=${2:-800x600x24}
  shift $(($# < 2 ? $# : 2))
  rm -f "$work/display"
  # -displayfd writes the number once the server accepts clients, so nothing races its start.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$work/display" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}

find_window() {
  local found
  found=$(timeout "${2:-10}" xdotool search --sync --name "^$1\$") || return 1
  head -n1 <<<"$found"
}
