#!/usr/bin/env python3
"""Prints, for each benchmark pair "<Name>/Engine" and "<Name>/Baseline", the time ratio engine/baseline
(1.0 = as fast as the baseline; below 1 is faster) and the engine's throughput relative to the baseline."""
import json
import sys

def main(path):
    with open(path) as f:
        data = json.load(f)
    times = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        times[b["name"]] = (b["real_time"], b.get("time_unit", "ns"))
    groups = sorted({n.rsplit("/", 1)[0] for n in times if "/" in n})
    for g in groups:
        eng = times.get(g + "/Engine")
        base = times.get(g + "/Baseline")
        if eng and base:
            ratio = eng[0] / base[0] if base[0] else float("inf")
            print(f"{g}: engine {eng[0]:.1f} {eng[1]} vs baseline {base[0]:.1f} {base[1]}: "
                  f"time ratio {ratio:.2f}x, throughput {1 / ratio if ratio else 0:.2f}x")
        elif eng:
            print(f"{g}: engine {eng[0]:.1f} {eng[1]} (no baseline)")

if __name__ == "__main__":
    for p in sys.argv[1:]:
        main(p)
