#!/usr/bin/env python3
"""Ratios of the data benchmarks to their floors, from one run's JSON output.

Uses the median of the repetitions: CPU time where the work is the processor's
(the machine may be shared, so wall time says less there). The writes against
their durable floors are timed in pairs by the wall clock inside one benchmark
(a sync waits for the disk, whose load changes from second to second): their
rows read the medians it reports. Prints each operation against its floor at
every size, and each operation's time per record relative to the smallest size,
to show growth, and the page faults of each load and its floor per run where the
benchmark counts them: a load that gets fresh memory each time faults it in, as
every first Start in a fresh process does."""
import json
import math
import sys

ROWS = [  # (operation, floor, most times the floor)
    # The program's own reading (its decoding table) against the converter's.
    ("BM_CatalogueRead", "BM_CatalogueReadFloor", None),
    ("BM_SampleRead", "BM_SampleReadFloor", None),
    ("BM_PickingLoad", "BM_CatalogueReadFloor", 3.0),
    ("BM_RegisterLoad", "BM_CatalogueReadFloor", 2.0),
    ("BM_CatalogueSave", "BM_CatalogueWriteFloor", 3.0),
    ("BM_SampleLoadMissingName", "BM_SampleReadFloor", None),
    ("BM_SampleRewrite", "BM_SampleWriteFloor", None),
    ("BM_SampleAppend", "BM_AppendFloor", None),
]
PAIRED = [  # (benchmark timing an operation and its floor in pairs, the floor's name, most times the floor)
    ("BM_CatalogueSaveDurable", "durable floor", 1.3),
    ("BM_SampleRewriteDurable", "durable floor", None),
    ("BM_SampleAppendSynced", "synced append", 1.3),
    # The look at the file before its table is used again, against the same operation without it.
    ("BM_CheckNameLookup", "without the look", 1.05),
    ("BM_CheckSampleList", "without the look", 1.05),
    ("BM_CheckAppend", "without the look", 1.05),
    ("BM_CheckDelete", "without the look", 1.05),
    ("BM_CheckSave", "without the look", 1.05),
]
N_LOG_N = {"BM_PickingLoad"}


def main(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    cpu = {}
    paired = {}
    faults = {}
    for run in runs:
        if run.get("aggregate_name", "median") != "median":
            continue
        name, size = run["run_name"].split("/")[:2]
        unit = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9}[run["time_unit"]]
        cpu[(name, int(size))] = run["cpu_time"] * unit
        if "faults" in run:
            faults[(name, int(size))] = run["faults"]
        if "floor_ms" in run:
            paired[(name, int(size))] = (run["ms"] * 1e-3, run["floor_ms"] * 1e-3)
    over = []
    print(f"{'operation':26} {'floor':26} {'clock':5} {'size':>7} {'ms':>9} {'floor ms':>9} {'ratio':>6} "
          f"{'faults':>15} limit")

    def row(name, floor, clock, size, seconds, base, limit):
        ratio = seconds / base
        flag = "" if limit is None else (f"<= {limit:g}" + ("" if ratio <= limit else "  OVER"))
        if limit is not None and ratio > limit:
            over.append(f"{name}/{size} against {floor}")
        counted = (name, size) in faults and (floor, size) in faults
        pages = f"{faults[(name, size)]:.0f} / {faults[(floor, size)]:.0f}" if counted else ""
        print(f"{name:26} {floor:26} {clock:5} {size:7} {seconds * 1e3:9.3f} {base * 1e3:9.3f} {ratio:6.2f} "
              f"{pages:>15} {flag}")

    for name, floor, limit in ROWS:
        for size in sorted(size for n, size in cpu if n == name):
            if (floor, size) in cpu:
                row(name, floor, "cpu", size, cpu[(name, size)], cpu[(floor, size)], limit)
    for name, floor, limit in PAIRED:
        for size in sorted(size for n, size in paired if n == name):
            seconds, base = paired[(name, size)]
            row(name, floor, "wall", size, seconds, base, limit)
    print()
    print("growth: time per record relative to the smallest size (1.00 = linear; n log n for the sort)")
    names = sorted({name for name, _ in cpu if (name, _) not in paired})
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
