#!/usr/bin/env python3
"""Runs the benchmarks and the instruction counts, and prints their figures as one Markdown table,
headed by the commit and the machine they were measured on.

The pass and click benchmarks are read from Google Benchmark's JSON output, start-up and peak
memory from startup_bench's report, and the instructions of each pass, of the clicks and of the
start from scripts/count-instructions.sh and scripts/count-startup.sh (what `make count` runs).
Instruction counts stand beside their budgets, the scripts' own. Times and ratios depend on the
machine: they stand beside no budget, and each comparison is of two things measured side by side in
this one run (the program against the bare window, the pass against OpenCV's route). A figure that
cannot be had is printed as n/a, and a benchmark or a count this script does not know gets a row of
its own, so the table follows the benchmarks as they change. What went wrong is said on standard
error.
  figures.py BUILD_DIR [STARTUP_ROUNDS]
"""
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

SCRIPTS = os.path.dirname(os.path.abspath(__file__))
PASSES = ["Horizontal", "Vertical", "Combined"]
# Google Benchmark program, the path in its benchmarks' names, the path in the counts' rows.
PASS_PATHS = [
    ("edgemaps_bench", "dispatched", "AVX2 clone"),
    ("edgemaps_bench_baseline", "baseline", "baseline"),
]
CLICK_PROGRAM = "click_bench"
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
NA = "n/a"


def warn(what):
    print(f"figures: {what}", file=sys.stderr)


def run(command):
    """(exit status, standard output, standard error); status None when it cannot start."""
    try:
        done = subprocess.run(command, capture_output=True, text=True)
    except OSError as e:
        return None, "", str(e)
    return done.returncode, done.stdout, done.stderr


def last_lines(text, count=5):
    return "\n".join(text.strip().splitlines()[-count:])


class Benchmark:
    def __init__(self, program, name):
        self.program = program
        self.name = name
        self.milliseconds = []
        self.label = ""
        self.ratios = []  # a "pass/route" counter's, one a repetition
        self.error = ""
        self.used = False

    def goal(self):
        return at_most(self.label[len("goal: "):]) if self.label.startswith("goal: ") else ""

    def measured(self):
        if self.error:
            return f"failed: {self.error}"
        if not self.milliseconds:
            return NA
        median = statistics.median(self.milliseconds)
        spread = ""
        if len(self.milliseconds) > 1:
            spread = f" ({ms(min(self.milliseconds))}–{ms(max(self.milliseconds))})"
        return f"{ms(median)} ms{spread}"


def at_most(goal):
    return re.sub(r"^at most ", "≤ ", goal)


def ms(value):
    return f"{value:.3f}" if value < 10 else f"{value:.1f}"


def google_benchmarks(build, program, *arguments):
    """The program's benchmarks in the order it ran them, each with its repetitions' times."""
    path = os.path.join(build, "bench", program)
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        status, _, said = run([path, f"--benchmark_out={out.name}", "--benchmark_out_format=json",
                               "--benchmark_display_aggregates_only=true", *arguments])
        if status != 0:
            warn(f"{program} failed (status {status}):\n{last_lines(said)}")
        try:
            report = json.load(out)
        except (json.JSONDecodeError, UnicodeDecodeError):
            warn(f"{program} wrote no JSON report")
            return []
    found = {}
    for entry in report.get("benchmarks", []):
        if entry.get("run_type", "iteration") != "iteration":
            continue
        name = plain_name(entry.get("run_name", entry.get("name", "?")))
        benchmark = found.setdefault(name, Benchmark(program, name))
        benchmark.label = entry.get("label", benchmark.label)
        if entry.get("error_occurred"):
            benchmark.error = entry.get("error_message", "error")
            continue
        if "pass/route" in entry:
            benchmark.ratios.append(entry["pass/route"])
        if "real_time" in entry:
            benchmark.milliseconds.append(entry["real_time"] * TO_MS.get(entry.get("time_unit"), 1e-6))
    return list(found.values())


def plain_name(name):
    """A benchmark's name without the settings Google Benchmark appends (repeats:5, manual_time)."""
    name = re.sub(r"/(repeats|iterations|threads|min_time|min_warmup_time):[^/]+", "", name)
    return re.sub(r"/(manual_time|real_time|process_time)$", "", name)


def counts(build, script):
    """{(what, path): (instructions, budget text)} from a counting script's table, in its order;
    a row without a path (the start's) has the path ""."""
    status, said, err = run(["bash", os.path.join(SCRIPTS, script), build])
    if status not in (0, 1):
        warn(f"{script} counted nothing (status {status}): {last_lines(said + err)}")
    rows = {}
    for line in map(str.strip, said.splitlines()):
        if line.startswith("FAIL"):
            warn(line)
            continue
        found = re.match(r"^([\w-]+(?: window)?)\s+(.*?)\s*(-?\d+)(?:\s+(<=.*))?$", line)
        if found:
            rows[(found[1], found[2])] = (int(found[3]), found[4] or "")
    return rows


def budget(text):
    found = re.match(r"<=\s*([\d.]+)\s*M", text)
    if not found:
        return ""
    over = " (over it)" if "over the budget" in text else ""
    return f"budget ≤ {found[1]} M instructions{over}"


def millions(count, digits=2):
    return f"{count / 1e6:.{digits}f} M instructions" if count is not None else NA


def median_ratio(ours, theirs):
    """The median of the repetitions' own ratios, each pair measured one after the other."""
    pairs = list(zip(ours.milliseconds, theirs.milliseconds))
    return statistics.median(a / b for a, b in pairs) if pairs else None


def startup(build, rounds):
    """What startup_bench reports: each program's median, and the two ratios with their goals."""
    status, said, err = run([os.path.join(build, "bench", "startup_bench"), str(rounds)])
    if status != 0:
        warn(f"startup_bench failed (status {status}): {last_lines(err)}")
    programs = {
        m[1]: (m[2], m[5])
        for m in re.finditer(
            r"^\s*(edgemaps|bare window)\s+([\d.]+) ms \(([\d.]+) to ([\d.]+)\), "
            r"peak resident memory ([\d.]+) MiB", said, re.M)
    }
    ratios = {
        m[1]: (m[2], m[3])
        for m in re.finditer(r"^\s*(start-up|peak resident memory) ([\d.]+) x the bare window "
                             r"\(goal: (.*?)\)", said, re.M)
    }
    return programs, ratios


def table(build, rounds):
    dispatched_label = "AVX2 clone" if has_avx2() else "dispatched clone"
    benchmarks = []
    for program, _, _ in PASS_PATHS:
        benchmarks += google_benchmarks(build, program, "--benchmark_repetitions=5")
    benchmarks += google_benchmarks(build, CLICK_PROGRAM)
    instructions = counts(build, "count-instructions.sh")
    start_counts = counts(build, "count-startup.sh")
    programs, ratios = startup(build, rounds)

    def benchmark(program, name):
        for b in benchmarks:
            if b.program == program and b.name == name:
                b.used = True
                return b
        return Benchmark(program, name)

    rows = []
    for pass_name in PASSES:
        for program, bench_path, count_path in PASS_PATHS:
            timed = benchmark(program, f"{pass_name}Pass/{bench_path}")
            count, limit = instructions.pop((pass_name.lower(), count_path), (None, ""))
            counted = f"{count / 1e6:.2f} M instructions" if count is not None else NA
            label = dispatched_label if bench_path == "dispatched" else count_path
            rows.append((f"{pass_name.lower()} pass, {label}", budget(limit),
                         f"{counted}; {timed.measured()}",
                         f"`one_pass`, `{program}`"))
    route = benchmark("edgemaps_bench", "CombinedPassAgainstFilter2D/dispatched")
    ratio = f"{statistics.median(route.ratios):.3f} ×" if route.ratios else route.measured()
    rows.append(("combined pass against OpenCV's `filter2D` route, one thread, same run", "", ratio,
                 "`edgemaps_bench`"))
    clicks = [
        ("click", "AVX2 clone", "click to repainted view, a later click, with the toolkit's share"),
        ("first-click", "AVX2 clone", "the first click after the start, with the toolkit's share"),
        ("bare-click", "bare window", "the bare window's later click (the toolkit's share)"),
        ("bare-first-click", "bare window", "the bare window's first click"),
        ("click-own-work", "AVX2 clone", "a click's own work: the click less the bare window's"),
        ("first-click-extra", "AVX2 clone",
         "the first click's own work beyond a later one's, less the bare window's"),
    ]
    for what, path, title in clicks:
        count, limit = instructions.pop((what, path), (None, ""))
        rows.append((title, budget(limit), millions(count), "`one_click` (callgrind)"))
    for (what, path), (count, limit) in instructions.items():
        rows.append((f"{what}, {path}", budget(limit), millions(count), "`count-instructions.sh`"))
    start = {what: count for (what, _), (count, _) in start_counts.items()}
    for (what, _), (count, limit) in start_counts.items():
        rows.append((f"start-up instructions, exec to the first flush, {what}", budget(limit),
                     millions(count, 1), "`count-startup.sh`"))
    if start.get("edgemaps") and start.get("bare window"):
        rows.append(("start-up instructions against the bare window's", "≤ 1.05 ×",
                     f"{start['edgemaps'] / start['bare window']:.3f} ×",
                     "`count-startup.sh`"))

    bare = benchmark(CLICK_PROGRAM, "BM_ClickBareWindow")
    for k in range(3):
        timed = benchmark(CLICK_PROGRAM, f"BM_ClickEdgemaps/button:{k}")
        ratio = median_ratio(timed, bare)
        against = f"; {ratio:.2f} × the bare window's" if ratio is not None else ""
        rows.append((f"click to repainted view, Button{k + 1}", "", timed.measured() + against,
                     f"`{CLICK_PROGRAM}`"))
    rows.append(("click to repainted view, the bare window's Button3", "", bare.measured(),
                 f"`{CLICK_PROGRAM}`"))

    units = {"start-up": "ms", "peak resident memory": "MiB"}
    for what, unit in units.items():
        ratio, goal = ratios.get(what, (None, ""))
        ours, theirs = (programs.get(p, (NA, NA))[unit == "MiB"] for p in ("edgemaps", "bare window"))
        measured = f"{ratio} × ({ours} {unit} against {theirs} {unit})" if ratio else NA
        title = "start-up, exec to the first right frame" if what == "start-up" else what
        rows.append((title, at_most(goal.replace(" x", " × the bare window")), measured,
                     f"`startup_bench {rounds}`"))

    for b in benchmarks:
        if not b.used:
            rows.append((b.name, b.goal(), b.measured(), f"`{b.program}`"))
    return rows


def has_avx2():
    try:
        with open("/proc/cpuinfo") as info:
            return re.search(r"^flags\s*:.*\bavx2\b", info.read(), re.M) is not None
    except OSError:
        return False


def machine():
    model = "an unknown processor"
    try:
        with open("/proc/cpuinfo") as info:
            found = re.search(r"^model name\s*:\s*(.+)$", info.read(), re.M)
            model = found[1].strip() if found else model
    except OSError:
        pass
    return f"{run(['nproc'])[1].strip() or NA} processors (`nproc`), {model}"


def commit():
    status, head, _ = run(["git", "-C", SCRIPTS, "rev-parse", "--short", "HEAD"])
    if status != 0:
        return "no git checkout"
    dirty = run(["git", "-C", SCRIPTS, "status", "--porcelain", "--untracked-files=no"])[1]
    return head.strip() + (" with changes not committed" if dirty.strip() else "")


def compiler(build):
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as cache:
            text = cache.read()
    except OSError:
        return NA
    path = re.search(r"^CMAKE_CXX_COMPILER:\w+=(.+)$", text, re.M)
    kind = re.search(r"^CMAKE_BUILD_TYPE:\w+=(.*)$", text, re.M)
    version = run([path[1], "--version"])[1].splitlines()[:1] if path else []
    return f"{version[0] if version else NA}, {kind[1] if kind and kind[1] else 'no'} build type"


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: figures.py BUILD_DIR [STARTUP_ROUNDS]")
    build = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) == 3 else 15
    rows = table(build, rounds)
    print(f"Commit {commit()}; {machine()}; {compiler(build)}. Instructions are callgrind's; "
          "times and ratios are this machine's, each ratio the median of pairs measured in turn "
          "in this run.")
    print()
    print("| what | budget or goal | measured | by |")
    print("|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(cell.replace("|", "\\|") for cell in row) + " |")


if __name__ == "__main__":
    main()
