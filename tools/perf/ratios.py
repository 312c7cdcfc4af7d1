#!/usr/bin/env python3
"""Prints the ratio of each benchmarked operation to its limit from Google
Benchmark JSON files, and whether UNCOMPRESS stays within 10 plain copies."""
import json
import sys

UNCOMPRESS_LIMIT = 10.0

rows = []
for path in sys.argv[1:]:
    with open(path) as f:
        for run in json.load(f)["benchmarks"]:
            ratio = run.get("x_limit", run.get("x_memcpy"))
            if "call_ns" in run:  # timed in batches: one call's time
                rows.append((run["name"], run["call_ns"], "ns", ratio))
            else:
                rows.append((run["name"], run["real_time"], run["time_unit"], ratio))

print(f"{'operation':40} {'time':>14} {'x limit':>9}")
for name, time, unit, ratio in rows:
    shown = f"{ratio:9.2f}" if ratio is not None else "    limit"
    print(f"{name:40} {time:11.0f} {unit:2} {shown}")

uncompress = [ratio for name, _, _, ratio in rows if name.startswith("Uncompress/") and ratio]
if uncompress:
    worst = max(uncompress)
    verdict = "met" if worst < UNCOMPRESS_LIMIT else "missed"
    print(f"\nUNCOMPRESS, worst picture: {worst:.2f} x a plain 16,000-byte copy "
          f"(target < {UNCOMPRESS_LIMIT:g}): {verdict}")
    sys.exit(0 if worst < UNCOMPRESS_LIMIT else 1)
