#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built program in a real X server, driven like a user: it opens its window, draws the circle
# at the panel's left edge, runs the circle to the right end, and ends with exit code 0 when its
# window is closed, also mid-run. Usage: program_test.sh <animdemo> <CloseWindow>
set -euo pipefail
PROGRAM=$1
CLOSE=$2
# On failure the work folder stays, with the last screenshot the test judged (shot.png).
KEEP_WORK_ON_FAILURE=1
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/xvfb.sh"

start_xvfb "$WORK"

start_program() {
  "$PROGRAM" "$@" &
  APP_PID=$!
  WINDOW=$(find_window Form3) || fail "no window titled Form3"
  # Wait for the first frame.
  for _ in $(seq 100); do
    [ "$(pixel 41 148)" = "255,255,255" ] && return 0
    sleep 0.05
  done
  fail "the circle was never drawn"
}

shoot() { import -window "$WINDOW" "$WORK/shot.png"; }
# r,g,b of one pixel of the last shot, or of a new one when there is no shot yet.
pixel() {
  import -window "$WINDOW" "$WORK/shot.png"
  convert "$WORK/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}
# The x of the middle of the circle's white on the row through its centre, in window coordinates.
circle_centre() {
  shoot
  convert "$WORK/shot.png" -crop 349x1+0+148 -depth 8 txt:- |
    awk -F'[,: ]+' '/#FFFFFF/ { if (min == "") min = $1; max = $1 } END { if (min == "") print -1; else print int((min + max + 1) / 2) }'
}
echo "window, first frame"
# Arguments of its own make no difference; the toolkit's own options reach the toolkit (-name: the
# instance name in WM_CLASS), except after "--" (-platform offscreen would show no window here).
start_program --anything "a b" -name animdemo-e2e -- -platform offscreen
xprop -id "$WINDOW" WM_CLASS | grep -q '= "animdemo-e2e", ' ||
  fail "-name did not reach the toolkit: $(xprop -id "$WINDOW" WM_CLASS)"
read -r _ size < <(xdotool getwindowgeometry "$WINDOW" | grep Geometry) || true
[ "$size" = "349x228" ] || fail "client area is $size, not 349x228"
# Every title a window manager may read is the form's caption, and nothing else.
for property in _NET_WM_NAME WM_NAME; do
  title=$(xprop -id "$WINDOW" "$property")
  [[ "$title" == *' = "Form3"' ]] || fail "$property is not exactly \"Form3\": $title"
done
xprop -id "$WINDOW" WM_NORMAL_HINTS | grep -q 'minimum size: 349 by 228' ||
  fail "the window may be made smaller than its designed 349x228: $(xprop -id "$WINDOW" WM_NORMAL_HINTS)"
# Circle1 at (0, 35.5) in Panel1 at (16, 88): centre (41, 148.5), outline at x = 16.
[ "$(circle_centre)" -eq 41 ] || fail "circle not at the panel's left edge"
[ "$(pixel 16 148)" != "255,255,255" ] || fail "no outline at the panel's left edge"

echo "run: the circle slides to the right end and rests there"
xdotool mousemove --window "$WINDOW" 268 60 click 1
# Shots as fast as they come until the circle arrives (41 + 263 = 304): on a busy machine a shot may
# take a good part of the run, so the test asks for motion seen, not for a number of shots.
positions=()
deadline=$((SECONDS + 5))
while [ "$SECONDS" -lt "$deadline" ]; do
  positions+=("$(circle_centre)")
  [ "${positions[-1]}" -eq 304 ] && break
done
echo "centres during the run: ${positions[*]}"
[ "${positions[-1]}" -eq 304 ] || fail "the run did not end with the circle at the right end"
between=0
previous=41
for x in "${positions[@]}"; do
  [ "$x" -ge "$previous" ] || fail "the circle went back from $previous to $x during a linear run"
  previous=$x
  [ "$x" -gt 41 ] && [ "$x" -lt 304 ] && between=$((between + 1))
done
[ "$between" -ge 1 ] || fail "no shot caught the circle on its way"
sleep 0.3
[ "$(circle_centre)" -eq 304 ] || fail "the circle did not stay at the right end"

echo "closing the window ends the program with exit code 0"
"$CLOSE" "$WINDOW"
expect_clean_exit "closing the window"

echo "closing the window mid-run does too"
start_program
xdotool mousemove --window "$WINDOW" 268 60 click 1
sleep 0.3
"$CLOSE" "$WINDOW"
expect_clean_exit "closing the window mid-run"

echo "without a display it says so in one line and fails"
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY "$PROGRAM" >"$WORK/out" 2>"$WORK/err" || rc=$?
[ "$rc" -ne 0 ] || fail "exit code 0 without a display"
[ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "expected one line, got: $(cat "$WORK/err")"
grep -qi display "$WORK/err" || fail "the line does not mention the display: $(cat "$WORK/err")"
echo "PASS"
