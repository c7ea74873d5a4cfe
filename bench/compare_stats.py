#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Figures for bench/compare.

  compare_stats.py run TRACK       smoothness of one watched run, as tab-separated values
  compare_stats.py run-header      the names of those values
  compare_stats.py latency TRACK   ms from the click to the first frame that shows the circle moving
  compare_stats.py wayland LOG STAMP RUNS
                                   start-up and frames of one launch under a Wayland compositor, read
                                   off the compositor's protocol log, as tab-separated values
  compare_stats.py wayland-header  the names of those values
  compare_stats.py table TSV [CALLGRIND_TSV]
                                   medians per program and the ratio ours/peer, as a table (of the
                                   Wayland figures when TSV holds them)
"""
import math
import re
import statistics
import sys
import time

LAST_X = 263.0  # panel width 313 - circle 50: the run goes from 0 to here in one second
SPEED = LAST_X / 1.0
# A frame belongs to the fit only if it is clearly inside the run: the first frame may still show
# X = 0 and the last one X = 263, and neither says when it was due.
INSIDE = 0.5
# A run restarts from X = 0: the circle is seen moving once a frame shows it clearly inside its
# path, as the fit takes frames. A sub-pixel nudge right after the click does not count.
MOVED = INSIDE

RUN_FIELDS = ["frames", "interval_median_ms", "interval_p95_ms", "largest_gap_ms",
              "largest_error_px", "frames_without_circle", "poll_hz"]


def Percentile(values, fraction):
    ordered = sorted(values)
    position = (len(ordered) - 1) * fraction
    low = math.floor(position)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (position - low)


def ReadTrack(path):
    frames, pollHz, clicked = [], math.nan, math.nan
    with open(path) as track:
        for line in track:
            fields = line.split()
            if line.startswith("# polls"):
                pollHz = float(fields[-2])
            elif line.startswith("# clicked"):
                clicked = float(fields[-1])
            elif fields and not line.startswith("#"):
                frames.append((float(fields[0]), float(fields[1])))
    return frames, pollHz, clicked


def ClickToMotion(path):
    """Milliseconds from the click to the first frame with the circle inside its path."""
    frames, _, clicked = ReadTrack(path)
    if math.isnan(clicked):
        sys.exit(f"{path}: no click")
    moved = next((t for t, x in frames if t > clicked and MOVED < x < LAST_X - MOVED), None)
    if moved is None:
        sys.exit(f"{path}: the circle never moved after the click")
    return (moved - clicked) * 1000


def RunFigures(path):
    frames, pollHz, _ = ReadTrack(path)
    if not frames:
        sys.exit(f"{path}: no frames")
    # The circle rests where the last run left it; the run starts with the first frame that
    # differs from that and ends with the first frame back at the end position.
    resting = frames[0][1]
    first = next((i for i, (_, x) in enumerate(frames) if not abs(x - resting) < 0.05), None)
    if first is None:
        sys.exit(f"{path}: the circle never moved")
    last = next((i for i in range(first, len(frames)) if abs(frames[i][1] - LAST_X) < 0.05), None)
    if last is None:
        sys.exit(f"{path}: the circle never reached X = {LAST_X:g}")
    run = frames[first:last + 1]

    intervals = [(b[0] - a[0]) * 1000 for a, b in zip(run, run[1:])]
    inside = [(t, x) for t, x in run if INSIDE < x < LAST_X - INSIDE]
    if not intervals or not inside:
        sys.exit(f"{path}: too few frames in the run")
    # Least squares for the start time t0 of x = SPEED * (t - t0), the slope being known.
    start = statistics.fmean(t - x / SPEED for t, x in inside)
    largestError = max(abs(x - SPEED * (t - start)) for t, x in inside)
    return [len(run), statistics.median(intervals), Percentile(intervals, 0.95), max(intervals),
            largestError, sum(math.isnan(x) for _, x in run), pollHz]


# Under Wayland, each key press is followed for as long as the CPU time of a run is read.
RUN_SECONDS = 1.5
# The demo's panel in the window (forms/Main.form), where the circle runs: a commit whose damage
# touches it is a frame of the run; the Run button's own repaints lie outside it.
PANEL = (16, 88, 313, 121)
# A run counts as started when at least this share of the output's refresh rate in frames touched
# the panel, over at least most of the one second it lasts.
STARTED_FRAMES = 0.5
STARTED_SPAN = 0.9

WAYLAND_FIELDS = ["startup_ms", "runs", "runs_seen", "frames", "interval_median_ms", "interval_p95_ms",
                  "largest_gap_ms", "late_intervals", "doubled_intervals", "refresh_hz"]

# A compositor run with WAYLAND_DEBUG=server writes each message it takes (requests) or sends
# (" -> ", events) as "[MS.US] interface@id.message(arguments)", with the wall clock's
# microseconds kept to 32 bits.
LOG_LINE = re.compile(r"^\[\s*(\d+)\.(\d{3})\]\s+(-> )?(\w+)@(\d+)\.(\w+)\((.*)\)\s*$")
CLOCK_WRAP_US = 1 << 32


def ReadProtocolLog(path):
    """(µs, object, message, arguments) of each message in the log, times unwrapped."""
    messages, last, wraps = [], None, 0
    with open(path, errors="replace") as log:
        for line in log:
            match = LOG_LINE.match(line)
            if not match:
                continue
            us = int(match[1]) * 1000 + int(match[2])
            if last is not None and us < last - CLOCK_WRAP_US // 2:
                wraps += 1
            last = us
            messages.append((us + wraps * CLOCK_WRAP_US, f"{match[4]}@{match[5]}", match[6],
                             [a.strip() for a in match[7].split(",")]))
    return messages


def Touches(rect, other):
    x, y, w, h = rect
    ox, oy, ow, oh = other
    return x < ox + ow and ox < x + w and y < oy + oh and oy < y + h


def WaylandFigures(logPath, stampPath, runs):
    """Start-up and frames of one launch, from the compositor's side. The program under test is the
    only client that makes a window; the other clients (a virtual keyboard, a screenshot) make no
    surface, and only the program has a keyboard."""
    messages = ReadProtocolLog(logPath)
    surface = next((args[1] for _, _, message, args in messages if message == "get_xdg_surface"), None)
    if surface is None:
        sys.exit(f"{logPath}: the program made no window")
    refreshes = [int(args[3]) / 1000 for _, target, message, args in messages
                 if target.startswith("wl_output@") and message == "mode" and int(args[0]) & 1]
    if not refreshes:
        sys.exit(f"{logPath}: the compositor told no refresh rate")
    period = 1000 / refreshes[-1]

    # Commits of the window, each with whether it brought a buffer and whether its damage touched
    # the panel; and the moments a key went down.
    commits, presses = [], []
    buffer, damage = False, False
    for us, target, message, args in messages:
        if target == surface:
            if message == "attach":
                buffer = args[0] != "nil"
            elif message in ("damage", "damage_buffer"):
                damage = damage or Touches([int(a) for a in args], PANEL)
            elif message == "commit":
                commits.append((us / 1000, buffer, damage))
                buffer, damage = False, False
        elif target.startswith("wl_keyboard@") and message == "key" and args[3] == "1":
            presses.append(us / 1000)
    firstFrame = next((ms for ms, withBuffer, _ in commits if withBuffer), None)
    if firstFrame is None:
        sys.exit(f"{logPath}: the window never showed")
    # The stamp is the monotonic clock at the exec; the log's times are the wall clock's.
    with open(stampPath) as stamp:
        launched = float(stamp.read())
    wallMinusMonotonic = time.clock_gettime(time.CLOCK_REALTIME) - time.clock_gettime(time.CLOCK_MONOTONIC)
    launchedUs = round((launched + wallMinusMonotonic) * 1e6) % CLOCK_WRAP_US
    startup = ((round(firstFrame * 1000) - launchedUs) % CLOCK_WRAP_US) / 1000

    # A key press that never reached the program started no run either.
    counts, intervals, started = [0] * (runs - len(presses[:runs])), [], 0
    for press in presses[:runs]:
        frames = [ms for ms, _, touched in commits if touched and press <= ms < press + RUN_SECONDS * 1000]
        counts.append(len(frames))
        intervals += [b - a for a, b in zip(frames, frames[1:])]
        if (len(frames) >= STARTED_FRAMES * refreshes[-1] and
                frames[-1] - frames[0] >= STARTED_SPAN * 1000):
            started += 1
    if not intervals:
        return [startup, runs, started, 0] + [math.nan] * 3 + [0, 0, refreshes[-1]]
    # Late: a refresh passed without a new frame. Doubled: two frames closer than half a period,
    # which an output that shows one frame a refresh cannot both show in time.
    return [startup, runs, started, statistics.fmean(counts), statistics.median(intervals),
            Percentile(intervals, 0.95), max(intervals), sum(i > 1.5 * period for i in intervals),
            sum(i < 0.5 * period for i in intervals), refreshes[-1]]


# Rows of the table: column in results.tsv, label, scale, digits. The figures taken alike on both
# window systems, then each one's own.
RESOURCE_ROWS = [
    ("peak_kb", "peak memory, VmHWM (MiB)", 1 / 1024, 1),
    ("run_cpu_ms", "CPU time per 1 s run, 1.5 s from the {input}, mean of 4 (ms)", 1, 2),
    ("run_wakeups", "wake-ups per 1 s run, mean of 4 (voluntary switches)", 1, 0),
    ("rest_cpu_ms", "CPU time over 5 s at rest (ms)", 1, 2),
    ("rest_wakeups", "wake-ups over 5 s at rest (voluntary switches)", 1, 0),
]
X11_TABLE = [("startup_ms", "start-up to first frame with the circle (ms)", 1, 1)] + RESOURCE_ROWS + [
    ("frames", "frames shown during the run", 1, 0),
    ("interval_median_ms", "interval between frames, median (ms)", 1, 1),
    ("interval_p95_ms", "interval between frames, 95th percentile (ms)", 1, 1),
    ("largest_gap_ms", "largest gap between frames (ms)", 1, 1),
    ("largest_error_px", "largest distance from the exact curve, t0 fitted (px)", 1, 2),
    ("frames_without_circle", "frames in the run where the circle was not found", 1, 0),
]
WAYLAND_TABLE = [("startup_ms", "start-up to the first frame committed (ms)", 1, 1)] + RESOURCE_ROWS + [
    ("frames", "frames committed per run, mean of 4", 1, 1),
    ("interval_median_ms", "interval between frames, median (ms)", 1, 1),
    ("interval_p95_ms", "interval between frames, 95th percentile (ms)", 1, 1),
    ("largest_gap_ms", "largest gap between frames (ms)", 1, 1),
]


def ReadTsv(path):
    with open(path) as table:
        header = table.readline().rstrip("\n").split("\t")
        return [dict(zip(header, line.rstrip("\n").split("\t"))) for line in table if line.strip()]


def Table(path, callgrindPath=None):
    rows = ReadTsv(path)
    wayland = "runs_seen" in rows[0]
    leftOut = set()
    if wayland:
        # A round counts only if every run of both launches started and the screen showed the
        # circle moving: a run that did not start would lower the figures of its launch.
        leftOut = {r["round"] for r in rows if r["runs_seen"] != r["runs"] or r["circle_moved"] != "1"}
    sides = {side: [r for r in rows if r["side"] == side and r["round"] not in leftOut]
             for side in ("ours", "peer")}
    rounds = min(len(r) for r in sides.values())
    if not rounds:
        sys.exit(f"{path}: no round in which every run started")

    def Median(side, column, scale):
        return statistics.median(float(r[column]) for r in sides[side]) * scale

    def Row(label, ours, peer, digits):
        ratio = f"{ours / peer:.2f}" if peer else "-"
        print(f"| {label} | {ours:.{digits}f} | {peer:.{digits}f} | {ratio} |")

    def Total(side, column):
        return sum(int(r[column]) for r in sides[side])

    if wayland:
        refresh = statistics.median(float(r["refresh_hz"]) for r in rows)
        print(f"Medians of {rounds} rounds, each program under a headless sway of its own (pixman "
              f"renderer, output at {refresh:g} Hz), Run pressed by Space through a virtual keyboard. "
              f"A frame is a commit of the window that repaints the panel, timed by the compositor's "
              f"protocol log.")
    else:
        polls = statistics.median(float(r["poll_hz"]) for r in rows)
        print(f"Medians of {rounds} rounds, each program in its own Xvfb 1024x768x24; the screen was "
              f"read at {polls:.0f} Hz. The exact curve is x = 263 * (t - t0), with t0 fitted by least "
              f"squares to the frames strictly inside the run.")
    print()
    print("| figure | ours | peer | ours/peer |")
    print("|---|---:|---:|---:|")
    for column, label, scale, digits in WAYLAND_TABLE if wayland else X11_TABLE:
        label = label.format(input="key" if wayland else "click")
        Row(label, Median("ours", column, scale), Median("peer", column, scale), digits)
    if wayland:
        # Every run of every round: one missed frame is one too many.
        runs = {side: Total(side, "runs") for side in sides}
        print(f"| intervals longer than 1.5 refresh periods (missed frames), all {runs['ours']} runs "
              f"| {Total('ours', 'late_intervals')} | {Total('peer', 'late_intervals')} | |")
        print(f"| intervals shorter than half a period (two frames in one refresh), all runs "
              f"| {Total('ours', 'doubled_intervals')} | {Total('peer', 'doubled_intervals')} | |")
        print(f"| rounds left out: a run did not start, or the screen did not show the circle moving "
              f"| {len(leftOut)} | | |")
    else:
        # Every click of every round, pooled: the worst one is what a user may meet.
        clicks = {side: [float(v) for r in sides[side] for v in r["click_ms"].split(",")] for side in sides}
        count = min(len(c) for c in clicks.values())
        Row(f"click to first motion on the screen, median of {count} clicks (ms)",
            statistics.median(clicks["ours"]), statistics.median(clicks["peer"]), 1)
        Row(f"click to first motion on the screen, worst of {count} clicks (ms)",
            max(clicks["ours"]), max(clicks["peer"]), 1)
    if callgrindPath:
        measured = {r["side"]: r for r in ReadTsv(callgrindPath)}
        if set(measured) == {"ours", "peer"}:
            Row("instructions from exec to the first frame with the circle, callgrind (millions)",
                float(measured["ours"]["startup"]) / 1e6, float(measured["peer"]["startup"]) / 1e6, 2)
            Row("instructions per frame during runs, callgrind (thousands)",
                float(measured["ours"]["per_frame"]) / 1000, float(measured["peer"]["per_frame"]) / 1000, 1)
    clean = {side: sum(r["exit_code"] == "0" for r in sides[side]) for side in sides}
    print(f"| clean exits on closing the window | {clean['ours']}/{len(sides['ours'])} "
          f"| {clean['peer']}/{len(sides['peer'])} | |")


def Values(figures):
    return "\t".join(f"{v:.3f}" if isinstance(v, float) else str(v) for v in figures)


def Main(arguments):
    if arguments[:1] == ["run"] and len(arguments) == 2:
        print(Values(RunFigures(arguments[1])))
    elif arguments == ["run-header"]:
        print("\t".join(RUN_FIELDS))
    elif arguments[:1] == ["latency"] and len(arguments) == 2:
        print(f"{ClickToMotion(arguments[1]):.3f}")
    elif arguments[:1] == ["wayland"] and len(arguments) == 4:
        print(Values(WaylandFigures(arguments[1], arguments[2], int(arguments[3]))))
    elif arguments == ["wayland-header"]:
        print("\t".join(WAYLAND_FIELDS))
    elif arguments[:1] == ["table"] and len(arguments) in (2, 3):
        Table(*arguments[1:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    Main(sys.argv[1:])
