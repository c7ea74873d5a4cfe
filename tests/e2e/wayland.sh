# SPDX-License-Identifier: MIT
# Sourced by the scripts that drive a built program under a headless Wayland compositor
# (tests/e2e/wayland_closing_test.sh, bench/compare --wayland), which kill COMPOSITOR_PID when they
# end. Compositors refuse root, so as root they run as nobody; the program connects as whoever runs
# the script. Each function says what failed on standard error and returns 1.
#
#   make_runtime DIR              makes DIR the compositor's XDG_RUNTIME_DIR, WAYLAND_RUNTIME (its
#                                 parents must let nobody through); sets AS_USER, the prefix that
#                                 runs a command as the compositor's user
#   start_compositor LOG [VAR=VALUE...] COMMAND...
#                                 COMMAND in an empty environment but PATH, HOME and
#                                 XDG_RUNTIME_DIR (the runtime folder, emptied first) and the VARs,
#                                 its output in LOG; waits for its socket: sets COMPOSITOR_PID and
#                                 WAYLAND_SOCKET
#   stop_compositor
#   find_sway_ipc                 exports SWAYSOCK, sway's IPC socket, for swaymsg
#   sway_window_shown PID         true once a window of process PID is in sway's tree
#   sway_content_origin PID       x,y of that window's content on sway's output
#   sway_panel_shot PID FILE      the inside of the demo's panel, where the circle runs, into FILE

make_runtime() {
  WAYLAND_RUNTIME=$1
  mkdir -m 700 "$1"
  AS_USER=()
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$1"
    AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
}

start_compositor() {
  local dir=$WAYLAND_RUNTIME log=$1
  shift
  rm -rf "${dir:?}"/*
  "${AS_USER[@]}" env -i PATH="$PATH" HOME="$dir" XDG_RUNTIME_DIR="$dir" "$@" >"$log" 2>&1 &
  COMPOSITOR_PID=$!
  for _ in $(seq 200); do
    WAYLAND_SOCKET=$(cd "$dir" && ls -d wayland-* 2>/dev/null | grep -v '\.lock$' | head -n1) || true
    [ -n "$WAYLAND_SOCKET" ] && [ -S "$dir/$WAYLAND_SOCKET" ] && return 0
    kill -0 "$COMPOSITOR_PID" 2>/dev/null || { echo "the compositor did not start: $*" >&2; return 1; }
    sleep 0.05
  done
  echo "no socket from the compositor: $*" >&2
  return 1
}

stop_compositor() {
  kill "$COMPOSITOR_PID" 2>/dev/null || true
  wait "$COMPOSITOR_PID" 2>/dev/null || true
  COMPOSITOR_PID=""
}

find_sway_ipc() {
  for _ in $(seq 100); do
    SWAYSOCK=$(ls "$WAYLAND_RUNTIME"/sway-ipc.*.sock 2>/dev/null | head -n1)
    [ -n "$SWAYSOCK" ] && export SWAYSOCK && return 0
    sleep 0.05
  done
  echo "no IPC socket from sway" >&2
  return 1
}

sway_window_shown() { swaymsg -t get_tree 2>/dev/null | grep -q "\"pid\": $1,"; }

sway_content_origin() {
  swaymsg -t get_tree | python3 -c '
import json, sys
def find(node):
    if node.get("pid") == int(sys.argv[1]):
        return node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find(child)
        if found:
            return found
node = find(json.load(sys.stdin))
if not node:
    sys.exit("no window of process " + sys.argv[1] + " in the tree")
r, w = node["rect"], node["window_rect"]
print(r["x"] + w["x"], r["y"] + w["y"], sep=",")
' "$1"
}

sway_panel_shot() {
  local origin
  origin=$(sway_content_origin "$1") || return 1
  timeout 10 env XDG_RUNTIME_DIR="$WAYLAND_RUNTIME" WAYLAND_DISPLAY="$WAYLAND_SOCKET" \
    grim -g "$((${origin%,*} + 18)),$((${origin#*,} + 90)) 312x115" "$2" ||
    { echo "grim could not take a screenshot" >&2; return 1; }
}
