#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the gui suites named ...OnScreen on a real X server: one that has the rendering extension and
# one that has not, at scales 1, 1.25, 1.5 and 2, under the default palette and a dark one.
# Usage: on_screen.sh <gui_tests>
set -euo pipefail
GUI_TESTS=$1
source "$(dirname "$0")/../e2e/harness.sh"
source "$(dirname "$0")/../e2e/xvfb.sh"

failed=()
for server in render plain; do
  if [ "$server" = render ]; then start_xvfb "$WORK"; else start_xvfb "$WORK" 800x600x24 -extension RENDER; fi
  for scale in 1 1.25 1.5 2; do
    for palette in light dark; do
      settings=(ANIMDEMO_GUI_SCREEN=x11 ANIMDEMO_GUI_SCALE=$scale)
      [ "$palette" = light ] || settings+=(ANIMDEMO_GUI_PALETTE=dark)
      echo "== X server $server, scale $scale, $palette"
      env "${settings[@]}" "$GUI_TESTS" --gtest_filter='*OnScreen.*' --gtest_brief=1 ||
        failed+=("$server/$scale/$palette")
    done
  done
  kill "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAIL under: ${failed[*]}" >&2
  exit 1
fi
echo "PASS"
