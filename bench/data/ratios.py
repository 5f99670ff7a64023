#!/usr/bin/env python3
"""Ratios of the data benchmarks to their floors, from one run's JSON output.

Uses the median CPU time of the repetitions (the machine may be shared, so wall
time says less). Prints each operation against its floor at every size, and each
operation's time per record relative to the smallest size, to show growth."""
import json
import math
import sys

LIMITS = {  # operation: (floor, most times the floor)
    "BM_PickingLoad": ("BM_CatalogueReadFloor", 3.0),
    "BM_RegisterLoad": ("BM_CatalogueReadFloor", 2.0),
    "BM_CatalogueSave": ("BM_CatalogueWriteFloor", 3.0),
    "BM_SampleLoadMissingName": ("BM_SampleReadFloor", None),
    "BM_SampleRewrite": ("BM_SampleWriteFloor", None),
    "BM_SampleAppend": ("BM_AppendFloor", None),
}
N_LOG_N = {"BM_PickingLoad"}


def main(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    times = {}
    for run in runs:
        if run.get("aggregate_name", "median") != "median":
            continue
        name, size = run["run_name"].split("/")[:2]
        times[(name, int(size))] = run["cpu_time"] * {"ms": 1e-3, "us": 1e-6, "ns": 1e-9}[run["time_unit"]]
    over = []
    print(f"{'operation':26} {'size':>7} {'ms':>9} {'floor ms':>9} {'ratio':>6} limit")
    for (name, size), seconds in sorted(times.items()):
        if name not in LIMITS:
            continue
        floor, limit = LIMITS[name]
        base = times.get((floor, size))
        if base is None:
            continue
        ratio = seconds / base
        flag = "" if limit is None else (f"<= {limit:g}" + ("" if ratio <= limit else "  OVER"))
        if limit is not None and ratio > limit:
            over.append(f"{name}/{size}")
        print(f"{name:26} {size:7} {seconds * 1e3:9.3f} {base * 1e3:9.3f} {ratio:6.2f} {flag}")
    print()
    print("growth: time per record relative to the smallest size (1.00 = linear; n log n for the sort)")
    names = sorted({name for name, _ in times})
    for name in names:
        sizes = sorted(size for n, size in times if n == name)
        if len(sizes) < 2:
            continue
        small = sizes[0]
        cells = []
        for size in sizes:
            per = times[(name, size)] / size / (times[(name, small)] / small)
            if name in N_LOG_N:
                per /= math.log2(size) / math.log2(small)
            cells.append(f"{size}: {per:.2f}")
        print(f"  {name:26} " + "  ".join(cells))
    if over:
        print("\nover the limit: " + ", ".join(over))


if __name__ == "__main__":
    main(sys.argv[1])
