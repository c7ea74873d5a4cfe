#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The circle looks the same whichever path draws it: on an X server with the rendering extension
# the server composites it onto the panel's own window, on one without it the window paints it.
# Shots at rest and after a run, at scales 1, 1.25, 1.5 and 2, must match pixel for pixel.
# Usage: look_test.sh <animdemo>; KEEP_WORK_ON_FAILURE=1 keeps the shots of a failure
set -euo pipefail
PROGRAM=$1
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/xvfb.sh"

# shots SCALE NAME [Xvfb options]: rest.png and end.png of one launch in an X server of its own.
shots() {
  local scale=$1 dir=$WORK/$2-$1
  shift 2
  mkdir -p "$dir"
  start_xvfb "$dir" 800x600x24 "$@"
  QT_SCALE_FACTOR=$scale "$PROGRAM" >"$WORK/output" 2>&1 &
  APP_PID=$!
  local window
  window=$(find_window Form3 20) || fail "no window at scale $scale"
  sleep 1
  import -window "$window" "$dir/rest.png"
  xdotool mousemove --window "$window" "$(awk -v s="$scale" 'BEGIN { print int(268 * s) }')" \
    "$(awk -v s="$scale" 'BEGIN { print int(60 * s) }')" click 1
  sleep 2
  import -window "$window" "$dir/end.png"
  kill "$APP_PID" "$XVFB_PID"
  wait "$APP_PID" "$XVFB_PID" 2>/dev/null || true
  APP_PID="" XVFB_PID=""
}

for scale in 1 1.25 1.5 2; do
  shots "$scale" server
  shots "$scale" window -extension RENDER
  for shot in rest end; do
    differ=$(compare -metric AE "$WORK/server-$scale/$shot.png" "$WORK/window-$scale/$shot.png" null: 2>&1) || true
    [ "$differ" = 0 ] || fail "at scale $scale, $shot: $differ pixels differ between the two paths"
  done
  # The run moved the circle: the shots after it differ from those at rest.
  moved=$(compare -metric AE "$WORK/server-$scale/rest.png" "$WORK/server-$scale/end.png" null: 2>&1) || true
  [ "$moved" != 0 ] || fail "at scale $scale the circle did not move"
  echo "scale $scale: same pixels at rest and after a run"
done
echo "PASS"
