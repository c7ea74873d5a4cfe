#!/usr/bin/env python3
"""Figures for bench/compare.

  compare_stats.py run TRACK     smoothness of one watched run, as tab-separated values
  compare_stats.py run-header    the names of those values
  compare_stats.py table TSV     medians per program and the ratio ours/peer, as a table
"""
import math
import statistics
import sys

LAST_X = 263.0  # panel width 313 - circle 50: the run goes from 0 to here in one second
SPEED = LAST_X / 1.0
# A frame belongs to the fit only if it is clearly inside the run: the first frame may still show
# X = 0 and the last one X = 263, and neither says when it was due.
INSIDE = 0.5

RUN_FIELDS = ["frames", "interval_median_ms", "interval_p95_ms", "largest_gap_ms",
              "largest_error_px", "frames_without_circle", "poll_hz"]


def Percentile(values, fraction):
    ordered = sorted(values)
    position = (len(ordered) - 1) * fraction
    low = math.floor(position)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (position - low)


def ReadTrack(path):
    frames, pollHz = [], math.nan
    with open(path) as track:
        for line in track:
            fields = line.split()
            if line.startswith("# polls"):
                pollHz = float(fields[-2])
            elif fields and not line.startswith("#"):
                frames.append((float(fields[0]), float(fields[1])))
    return frames, pollHz


def RunFigures(path):
    frames, pollHz = ReadTrack(path)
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
    ("rest_cpu_ms", "CPU time over 5 s at rest (ms)", 1, 2),
    ("rest_wakeups", "wake-ups over 5 s at rest (voluntary switches)", 1, 0),
    ("frames", "frames shown during the run", 1, 0),
    ("interval_median_ms", "interval between frames, median (ms)", 1, 1),
    ("interval_p95_ms", "interval between frames, 95th percentile (ms)", 1, 1),
    ("largest_gap_ms", "largest gap between frames (ms)", 1, 1),
    ("largest_error_px", "largest distance from the exact curve, t0 fitted (px)", 1, 2),
    ("frames_without_circle", "frames in the run where the circle was not found", 1, 0),
]


def Table(path):
    with open(path) as results:
        header = results.readline().rstrip("\n").split("\t")
        rows = [dict(zip(header, line.rstrip("\n").split("\t"))) for line in results if line.strip()]
    sides = {side: [r for r in rows if r["side"] == side] for side in ("ours", "peer")}
    rounds = min(len(r) for r in sides.values())

    def Median(side, column, scale):
        return statistics.median(float(r[column]) for r in sides[side]) * scale

    polls = statistics.median(float(r["poll_hz"]) for r in rows)
    print(f"Medians of {rounds} rounds, each program in its own Xvfb 1024x768x24; the screen was "
          f"read at {polls:.0f} Hz. The exact curve is x = 263 * (t - t0), with t0 fitted by least "
          f"squares to the frames strictly inside the run.")
    print()
    print("| figure | ours | peer | ours/peer |")
    print("|---|---:|---:|---:|")
    for column, label, scale, digits in TABLE:
        ours, peer = Median("ours", column, scale), Median("peer", column, scale)
        ratio = f"{ours / peer:.2f}" if peer else "-"
        print(f"| {label} | {ours:.{digits}f} | {peer:.{digits}f} | {ratio} |")
    clean = {side: sum(r["exit_code"] == "0" for r in sides[side]) for side in sides}
    print(f"| clean exits on closing the window | {clean['ours']}/{len(sides['ours'])} "
          f"| {clean['peer']}/{len(sides['peer'])} | |")


def Main(arguments):
    if arguments[:1] == ["run"] and len(arguments) == 2:
        print("\t".join(f"{v:.3f}" if isinstance(v, float) else str(v) for v in RunFigures(arguments[1])))
    elif arguments == ["run-header"]:
        print("\t".join(RUN_FIELDS))
    elif arguments[:1] == ["table"] and len(arguments) == 2:
        Table(arguments[1])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    Main(sys.argv[1:])
