#!/usr/bin/env python3
"""Ratios of the data benchmarks to their floors, from one run's JSON output.

Uses the median of the repetitions: CPU time where the work is the processor's
(the machine may be shared, so wall time says less there), wall time against the
durable floors, since a sync is waiting for the disk. Prints each operation
against its floor at every size, and each operation's time per record relative
to the smallest size, to show growth."""
import json
import math
import sys

ROWS = [  # (operation, floor, most times the floor, clock)
    ("BM_PickingLoad", "BM_CatalogueReadFloor", 3.0, "cpu"),
    ("BM_RegisterLoad", "BM_CatalogueReadFloor", 2.0, "cpu"),
    ("BM_CatalogueSave", "BM_CatalogueWriteFloor", 3.0, "cpu"),
    ("BM_CatalogueSave", "BM_CatalogueDurableFloor", 1.3, "wall"),
    ("BM_SampleLoadMissingName", "BM_SampleReadFloor", None, "cpu"),
    ("BM_SampleRewrite", "BM_SampleWriteFloor", None, "cpu"),
    ("BM_SampleRewrite", "BM_SampleDurableFloor", None, "wall"),
    ("BM_SampleAppend", "BM_AppendFloor", None, "cpu"),
    ("BM_SampleAppend", "BM_SyncedAppendFloor", 1.3, "wall"),
]
N_LOG_N = {"BM_PickingLoad"}


def main(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    times = {"cpu": {}, "wall": {}}
    for run in runs:
        if run.get("aggregate_name", "median") != "median":
            continue
        name, size = run["run_name"].split("/")[:2]
        unit = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9}[run["time_unit"]]
        times["cpu"][(name, int(size))] = run["cpu_time"] * unit
        times["wall"][(name, int(size))] = run["real_time"] * unit
    over = []
    print(f"{'operation':26} {'floor':26} {'clock':5} {'size':>7} {'ms':>9} {'floor ms':>9} {'ratio':>6} limit")
    for name, floor, limit, clock in ROWS:
        sizes = sorted(size for n, size in times[clock] if n == name)
        for size in sizes:
            base = times[clock].get((floor, size))
            if base is None:
                continue
            seconds = times[clock][(name, size)]
            ratio = seconds / base
            flag = "" if limit is None else (f"<= {limit:g}" + ("" if ratio <= limit else "  OVER"))
            if limit is not None and ratio > limit:
                over.append(f"{name}/{size} against {floor}")
            print(f"{name:26} {floor:26} {clock:5} {size:7} {seconds * 1e3:9.3f} {base * 1e3:9.3f} {ratio:6.2f} {flag}")
    print()
    print("growth: time per record relative to the smallest size (1.00 = linear; n log n for the sort)")
    cpu = times["cpu"]
    names = sorted({name for name, _ in cpu})
    for name in names:
        sizes = sorted(size for n, size in cpu if n == name)
        if len(sizes) < 2:
            continue
        small = sizes[0]
        cells = []
        for size in sizes:
            per = cpu[(name, size)] / size / (cpu[(name, small)] / small)
            if name in N_LOG_N:
                per /= math.log2(size) / math.log2(small)
            cells.append(f"{size}: {per:.2f}")
        print(f"  {name:26} " + "  ".join(cells))
    if over:
        print("\nover the limit: " + ", ".join(over))


if __name__ == "__main__":
    main(sys.argv[1])
