#!/usr/bin/env python3
"""Prints the figures of bench/compare.sh's runs: one line per benchmark, the median real time
of every repetition before and after, and the change. Marks a line more than 5 % slower, and
exits 1 if any is."""
import json
import statistics
import sys
from collections import defaultdict
from pathlib import Path

SLOWER = 0.05


def times(folder: Path, side: str) -> dict:
    found = defaultdict(list)
    units = {}
    for path in sorted(folder.glob(f"{side}-*.json")):
        program = path.stem.split("-", 1)[1].rsplit("-", 1)[0]
        for run in json.loads(path.read_text())["benchmarks"]:
            if run.get("run_type") != "iteration":
                continue
            name = f"{program} {run['run_name']}"
            found[name].append(run["real_time"])
            units[name] = run["time_unit"]
    return {name: (statistics.median(v), units[name]) for name, v in found.items()}


def main() -> int:
    folder = Path(sys.argv[1])
    before, after = times(folder, "before"), times(folder, "after")
    worse = 0
    print("| benchmark | before | after | change |")
    print("|---|---|---|---|")
    for name in sorted(before.keys() | after.keys()):
        if name not in before or name not in after:
            print(f"| {name} | {'-' if name not in before else before[name][0]} | "
                  f"{'-' if name not in after else after[name][0]} | only one side |")
            continue
        (b, unit), (a, _) = before[name], after[name]
        change = (a - b) / b if b else 0.0
        mark = ""
        if change > SLOWER:
            mark = " **slower**"
            worse += 1
        print(f"| {name} | {b:.3f} {unit} | {a:.3f} {unit} | {change * 100:+.1f} %{mark} |")
    return 1 if worse else 0


if __name__ == "__main__":
    sys.exit(main())
