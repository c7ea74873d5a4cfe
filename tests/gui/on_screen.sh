#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the gui suites named ...OnScreen on real X servers: one with the rendering extension, one
# without it, and one of 16 bits a pixel; at whole scales and at fractional ones whose rounding
# differs (1.1, 1.3 and 1.9 among them); under the default palette and a dark one.
# Usage: on_screen.sh <gui_tests>
set -euo pipefail
GUI_TESTS=$1
source "$(dirname "$0")/../e2e/harness.sh"
source "$(dirname "$0")/../e2e/xvfb.sh"

failed=()
for server in render plain depth16; do
  case $server in
    render) start_xvfb "$WORK" ;;
    plain) start_xvfb "$WORK" 800x600x24 -extension RENDER ;;
    depth16) start_xvfb "$WORK" 800x600x16 ;;
  esac
  scales=(1 1.1 1.25 1.3 1.5 1.9 2)
  [ "$server" = depth16 ] && scales=(1 1.3 2)
  for scale in "${scales[@]}"; do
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
