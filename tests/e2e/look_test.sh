#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The circle looks the same whichever path draws it: on an X server with the rendering extension
# the server composites it onto the panel's own window, on one without it the window paints it.
# Shots at rest and after a run, at scales 1, 1.25, 1.5 and 2, must match pixel for pixel.
# Usage: look_test.sh <animdemo>
set -euo pipefail
PROGRAM=$1
WORK=$(mktemp -d)
PIDS=()

cleanup() {
  local status=$? pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ "$status" -eq 0 ]; then rm -rf "$WORK"; else echo "Screenshots kept in $WORK" >&2; fi
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# shots SCALE NAME [Xvfb options]: rest.png and end.png of one launch in an X server of its own.
shots() {
  local scale=$1 dir=$WORK/$2-$1
  shift 2
  mkdir -p "$dir"
  exec 3>"$dir/display"
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp "$@" >"$dir/xvfb.log" 2>&1 &
  local xvfb=$!
  PIDS+=("$xvfb")
  exec 3>&-
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
  local display=":$(head -n1 "$dir/display")"
  DISPLAY=$display QT_SCALE_FACTOR=$scale "$PROGRAM" >"$dir/log" 2>&1 &
  local app=$!
  PIDS+=("$app")
  local window
  window=$(DISPLAY=$display timeout 20 xdotool search --sync --name '^Form3$' | head -n1) || fail "no window at scale $scale"
  sleep 1
  DISPLAY=$display import -window "$window" "$dir/rest.png"
  DISPLAY=$display xdotool mousemove --window "$window" "$(awk -v s="$scale" 'BEGIN { print int(268 * s) }')" \
    "$(awk -v s="$scale" 'BEGIN { print int(60 * s) }')" click 1
  sleep 2
  DISPLAY=$display import -window "$window" "$dir/end.png"
  kill "$app" "$xvfb"
  wait "$app" "$xvfb" 2>/dev/null || true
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
