#!/ usr / bin / env python3
"""Prints, for each benchmark pair, the time ratio engine/baseline (1.0 = as fast as the baseline; below 1
is faster) and the engine's throughput relative to the baseline.

A benchmark is named "<Name>/<Role>" or "<Name>/<Role>/<count>", optionally followed by Google
Benchmark's own "/real_time". A role starting with "Engine" is compared with every role of the same
name (and count) starting with "Baseline"; the extra roles label their rows ("EngineFirstDownload",
"BaselineCommandLine"). Names measured at several counts also get one scaling row of their ratios."""
import json
import statistics
import sys


# The fields every benchmark entry has; any other number is one of the benchmark's own figures.
STANDARD_FIELDS = {"family_index", "per_family_instance_index", "repetitions", "repetition_index", "threads",
                   "iterations", "real_time", "cpu_time", "items_per_second", "bytes_per_second"}


def figures(counters, key):
    rows = counters.get(key, {})
    return "".join(f", {field} {statistics.median(values):,.1f}" for field, values in sorted(rows.items()))


def parse(name):
    # Google Benchmark's own suffixes ("real_time", "manual_time", "iterations:3", "repeats:5") are no
    # part of the name.
    parts = [p for p in name.split("/") if p not in ("real_time", "manual_time") and ":" not in p]
    if len(parts) < 2:
        return None
    base, role, rest = parts[0], parts[1], parts[2:]
    count = rest[0] if len(rest) == 1 and rest[0].isdigit() else None
    if rest and count is None:
        base = "/".join([base] + rest)
    return base, role, count


def label(base, count, role, pair):
    name = base + (f"/{count}" if count else "")
    extra = [r for r in (role[len("Engine"):], pair[len("Baseline"):]) if r]
    return name + (f" [{' vs '.join(extra)}]" if extra else "")


def main(path):
    with open(path) as f:
        data = json.load(f)
    times = {}
    counters = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" or b.get("error_occurred"):
            continue
        key = parse(b["name"])
        if key:
            times.setdefault(key, ([], b.get("time_unit", "ns")))[0].append(b["real_time"])
            for field, value in b.items():
                if field not in STANDARD_FIELDS and isinstance(value, (int, float)):
                    counters.setdefault(key, {}).setdefault(field, []).append(value)
#Repetitions(--benchmark_repetitions) are read as their median.
    times = {k: (statistics.median(v), unit) for k, (v, unit) in times.items()}
    groups = sorted({(base, count) for base, _, count in times}, key=lambda g: (g[0], int(g[1] or 0)))
    scaling = {}
    for base, count in groups:
        roles = sorted(r for b, r, c in times if b == base and c == count)
        engines = [r for r in roles if r.startswith("Engine")]
        baselines = [r for r in roles if r.startswith("Baseline")]
        for role in engines:
            eng = times[(base, role, count)]
            if not baselines:
                print(f"{label(base, count, role, 'Baseline')}: engine {eng[0]:.1f} {eng[1]} (no baseline)"
                      f"{figures(counters, (base, role, count))}")
            for pair in baselines:
                bl = times[(base, pair, count)]
                ratio = eng[0] / bl[0] if bl[0] else float("inf")
                print(f"{label(base, count, role, pair)}: engine {eng[0]:.1f} {eng[1]} vs baseline "
                      f"{bl[0]:.1f} {bl[1]}: time ratio {ratio:.2f}x, throughput {1 / ratio if ratio else 0:.2f}x"
                      f"{figures(counters, (base, role, count))}")
                if count:
                    scaling.setdefault(label(base, None, role, pair), []).append((int(count), ratio))
    for name, rows in sorted(scaling.items()):
        if len(rows) > 1:
            print(f"{name} scaling: " + ", ".join(f"{c:,}: {r:.2f}x" for c, r in sorted(rows)))


if __name__ == "__main__":
    for p in sys.argv[1:]:
        main(p)
