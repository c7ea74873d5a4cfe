#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Figures for bench/compare.

  compare_stats.py run TRACK       smoothness of one watched run, as tab-separated values
  compare_stats.py run-header      the names of those values
  compare_stats.py latency TRACK   ms from the click to the first frame that shows the circle moving
  compare_stats.py table TSV [CALLGRIND_TSV]
                                   medians per program and the ratio ours/peer, as a table
"""
import math
import statistics
import sys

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


# Rows of the table: column in results.tsv, label, scale, digits.
TABLE = [
    ("startup_ms", "start-up to first frame with the circle (ms)", 1, 1),
    ("peak_kb", "peak memory, VmHWM (MiB)", 1 / 1024, 1),
    ("run_cpu_ms", "CPU time per 1 s run, 1.5 s from the click, mean of 4 (ms)", 1, 2),
    ("run_wakeups", "wake-ups per 1 s run, mean of 4 (voluntary switches)", 1, 0),
    ("rest_cpu_ms", "CPU time over 5 s at rest (ms)", 1, 2),
    ("rest_wakeups", "wake-ups over 5 s at rest (voluntary switches)", 1, 0),
    ("frames", "frames shown during the run", 1, 0),
    ("interval_median_ms", "interval between frames, median (ms)", 1, 1),
    ("interval_p95_ms", "interval between frames, 95th percentile (ms)", 1, 1),
    ("largest_gap_ms", "largest gap between frames (ms)", 1, 1),
    ("largest_error_px", "largest distance from the exact curve, t0 fitted (px)", 1, 2),
    ("frames_without_circle", "frames in the run where the circle was not found", 1, 0),
]


def Table(path, callgrindPath=None):
    with open(path) as results:
        header = results.readline().rstrip("\n").split("\t")
        rows = [dict(zip(header, line.rstrip("\n").split("\t"))) for line in results if line.strip()]
    sides = {side: [r for r in rows if r["side"] == side] for side in ("ours", "peer")}
    rounds = min(len(r) for r in sides.values())

    def Median(side, column, scale):
        return statistics.median(float(r[column]) for r in sides[side]) * scale

    def Row(label, ours, peer, digits):
        ratio = f"{ours / peer:.2f}" if peer else "-"
        print(f"| {label} | {ours:.{digits}f} | {peer:.{digits}f} | {ratio} |")

    polls = statistics.median(float(r["poll_hz"]) for r in rows)
    print(f"Medians of {rounds} rounds, each program in its own Xvfb 1024x768x24; the screen was "
          f"read at {polls:.0f} Hz. The exact curve is x = 263 * (t - t0), with t0 fitted by least "
          f"squares to the frames strictly inside the run.")
    print()
    print("| figure | ours | peer | ours/peer |")
    print("|---|---:|---:|---:|")
    for column, label, scale, digits in TABLE:
        Row(label, Median("ours", column, scale), Median("peer", column, scale), digits)
    # Every click of every round, pooled: the worst one is what a user may meet.
    clicks = {side: [float(v) for r in sides[side] for v in r["click_ms"].split(",")] for side in sides}
    count = min(len(c) for c in clicks.values())
    Row(f"click to first motion on the screen, median of {count} clicks (ms)",
        statistics.median(clicks["ours"]), statistics.median(clicks["peer"]), 1)
    Row(f"click to first motion on the screen, worst of {count} clicks (ms)",
        max(clicks["ours"]), max(clicks["peer"]), 1)
    if callgrindPath:
        with open(callgrindPath) as counts:
            header = counts.readline().rstrip("\n").split("\t")
            measured = {r["side"]: r for r in (dict(zip(header, line.rstrip("\n").split("\t")))
                                               for line in counts if line.strip())}
        if set(measured) == {"ours", "peer"}:
            Row("instructions from exec to the first frame with the circle, callgrind (millions)",
                float(measured["ours"]["startup"]) / 1e6, float(measured["peer"]["startup"]) / 1e6, 2)
            Row("instructions per frame during runs, callgrind (thousands)",
                float(measured["ours"]["per_frame"]) / 1000, float(measured["peer"]["per_frame"]) / 1000, 1)
    clean = {side: sum(r["exit_code"] == "0" for r in sides[side]) for side in sides}
    print(f"| clean exits on closing the window | {clean['ours']}/{len(sides['ours'])} "
          f"| {clean['peer']}/{len(sides['peer'])} | |")


def Main(arguments):
    if arguments[:1] == ["run"] and len(arguments) == 2:
        print("\t".join(f"{v:.3f}" if isinstance(v, float) else str(v) for v in RunFigures(arguments[1])))
    elif arguments == ["run-header"]:
        print("\t".join(RUN_FIELDS))
    elif arguments[:1] == ["latency"] and len(arguments) == 2:
        print(f"{ClickToMotion(arguments[1]):.3f}")
    elif arguments[:1] == ["table"] and len(arguments) in (2, 3):
        Table(*arguments[1:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    Main(sys.argv[1:])
