#!/usr/bin/env python3
"""Runs every benchmark of a build, the cold starts and an autoplay of the game, and writes the
performance report (docs/performance.md) from that one run.

Each benchmark executable writes its JSON (--benchmark_out) into <build>/bench-results/. A figure's
median and p99 are, in this order of preference: the per-frame counters median_us / p99_us that the
frame benchmarks record; the "median" and "p99" aggregates a benchmark computes itself; the median and
nearest-rank 99th percentile of its repetitions. Times are wall-clock (real_time).

The autoplay that measures peak memory runs beside the benchmarks (it sleeps through most of every
frame) and is stopped after --autoplay-minutes of real time; headless frames are paced at 60 a second,
so its game time is its real time.
"""
import argparse
import datetime
import json
import math
import os
import platform
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

LANGUAGES = ["ru", "en", "de", "id", "pt-BR"]
ROOT = Path(__file__).resolve().parents[2]


def percentile(values, fraction):
    ordered = sorted(values)
    rank = max(1, math.ceil(fraction * len(ordered)))
    return ordered[rank - 1]


TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


class Results:
    """Every benchmark of every JSON file, by its run name."""

    def __init__(self):
        self.runs = {}  # run_name -> list of iteration entries
        self.aggregates = {}  # run_name -> {aggregate_name: entry}
        self.errors = {}

    def add_file(self, path, prefix=""):
        data = json.loads(path.read_text())
        for entry in data.get("benchmarks", []):
            name = prefix + entry.get("run_name", entry["name"])
            if entry.get("error_occurred"):
                self.errors[name] = entry.get("error_message", "error")
                continue
            if entry.get("run_type") == "aggregate":
                self.aggregates.setdefault(name, {})[entry["aggregate_name"]] = entry
            else:
                self.runs.setdefault(name, []).append(entry)
        return data.get("context", {})

    def resolve(self, name):
        """The run name itself, or the one run name that extends it with Google Benchmark's suffixes
        (/iterations:N, /repeats:N, /manual_time...)."""
        names = set(self.runs) | set(self.aggregates) | set(self.errors)
        if name in names:
            return name
        longer = sorted(candidate for candidate in names if candidate.startswith(name + "/"))
        return longer[0] if longer else name

    def median_p99_ms(self, name):
        """(median, p99) in milliseconds, or None when the benchmark did not run."""
        name = self.resolve(name)
        runs = self.runs.get(name, [])
        aggregates = self.aggregates.get(name, {})
        if runs and "median_us" in runs[0]:
            medians = [run["median_us"] / 1e3 for run in runs]
            p99s = [run["p99_us"] / 1e3 for run in runs]
            return statistics.median(medians), max(p99s)
        if "median" in aggregates and "p99" in aggregates:
            return tuple(aggregates[key]["real_time"] * TO_MS[aggregates[key]["time_unit"]]
                         for key in ("median", "p99"))
        if runs:
            times = [run["real_time"] * TO_MS[run["time_unit"]] for run in runs]
            return statistics.median(times), percentile(times, 0.99)
        return None

    def repetitions(self, name):
        name = self.resolve(name)
        runs = self.runs.get(name, [])
        if runs and "median_us" in runs[0]:
            return f"{sum(int(run['iterations']) for run in runs)} frames"
        if "p99" in self.aggregates.get(name, {}):
            return f"{self.aggregates[name]['p99'].get('repetitions', '?')} reps"
        return f"{len(runs)} reps"

    def label(self, name):
        name = self.resolve(name)
        runs = self.runs.get(name) or list(self.aggregates.get(name, {}).values())
        return runs[0].get("label", "") if runs else ""


# The drawn frames use SDL's software renderer. On X11 SDL presents its window surface through an OpenGL
# texture unless told otherwise, which under Xvfb is Mesa's software GL; the main run presents through X
# shared memory, as a software renderer would be used, and the game screen's frame is run a second time
# with SDL's default to show the difference.
SOFTWARE = {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"}
GL_FRAMEBUFFER_PREFIX = "gl-framebuffer:"


def run_benchmarks(build, results_dir, repetitions, display, pattern):
    results = Results()
    context = {}
    for binary in sorted((build / "bin").glob(pattern)):
        runs = [(f"{binary.name}.json", [], {})]
        if binary.name == "bench_render":
            if not display:
                print(f"== {binary.name}: skipped, no display (run under xvfb-run)", flush=True)
                continue
            runs = [(f"{binary.name}.json", [], SOFTWARE),
                    (f"{binary.name}-gl-framebuffer.json", ["--benchmark_filter=GameScreen"],
                     {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "1"})]
        for file_name, extra, env_extra in runs:
            out = results_dir / file_name
            out.unlink(missing_ok=True)
            command = [str(binary), f"--benchmark_out={out}", "--benchmark_out_format=json",
                       f"--benchmark_repetitions={repetitions}", "--benchmark_display_aggregates_only=true", *extra]
            print(f"== {binary.name} {' '.join(extra)}", flush=True)
            subprocess.run(command, env=dict(os.environ, **env_extra), check=False)
            if out.exists():
                prefix = GL_FRAMEBUFFER_PREFIX if extra else ""
                context = results.add_file(out, prefix) or context
    return results, context


def first_line_time(command, marker, env, timeout):
    """Seconds from starting `command` to its printing `marker`, or None."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    timer = threading.Timer(timeout, process.kill)
    timer.start()
    found = None
    for line in process.stdout:
        if marker in line:
            found = time.perf_counter() - start
            break
    process.wait()
    timer.cancel()
    return found


def cold_starts(build, runs, windowed):
    """Process start to the first drawn frame of the main screen, `runs` times after a first start."""
    game = build / "bin" / "glyphora"
    times = {}
    modes = [("headless", ["--headless"])] + ([("window (Xvfb, SDL software)", [])] if windowed else [])
    for mode, extra in modes:
        for language in ("ru", "en"):
            with tempfile.TemporaryDirectory(prefix="glyphora-cold-") as data:
                command = [str(game), *extra, "--lang", language, "--splash-delay", "0", "--data-dir", data,
                           "--quit-on-main-screen"]
                env = dict(os.environ, SDL_AUDIODRIVER="dummy", **SOFTWARE)
                # The first start of an installation measures the device for a second; not a cold start.
                first_line_time(command, "main screen drawn", env, 60)
                samples = [first_line_time(command, "main screen drawn", env, 60) for _ in range(runs)]
                good = [sample * 1e3 for sample in samples if sample is not None]
                times[(mode, language)] = (good, runs - len(good))
    return times


class Autoplay:
    """`glyphora --headless --autoplay` for a number of minutes; peak RSS from /proc (VmHWM), or from
    the child's rusage when it ends by itself."""

    def __init__(self, build, minutes):
        self.minutes = minutes
        self.data = tempfile.mkdtemp(prefix="glyphora-autoplay-")
        self.log = open(Path(self.data) / "autoplay.jsonl", "w+")
        self.start = time.monotonic()
        self.process = subprocess.Popen(
            [str(build / "bin" / "glyphora"), "--headless", "--lang", "ru", "--splash-delay", "0",
             "--data-dir", self.data, "--autoplay", "100000"],
            stdout=self.log, stderr=subprocess.DEVNULL)
        self.peak_kb = 0
        self.outcome = "running"

    def _sample(self):
        try:
            for line in Path(f"/proc/{self.process.pid}/status").read_text().splitlines():
                if line.startswith("VmHWM:"):
                    self.peak_kb = max(self.peak_kb, int(line.split()[1]))
        except OSError:
            pass

    def finish(self):
        deadline = self.start + self.minutes * 60
        ended = None
        while ended is None and time.monotonic() < deadline:
            self._sample()
            pid, status, usage = os.wait4(self.process.pid, os.WNOHANG)
            if pid:
                ended = (status, usage)
            else:
                time.sleep(1)
        elapsed = time.monotonic() - self.start
        if ended is None:
            self._sample()
            self.process.send_signal(signal.SIGTERM)
            self.process.wait()
            self.outcome = f"stopped after {elapsed / 60:.1f} min"
        else:
            status, usage = ended
            self.process.returncode = os.waitstatus_to_exitcode(status)
            self.peak_kb = max(self.peak_kb, usage.ru_maxrss)
            self.outcome = f"ended by itself after {elapsed / 60:.1f} min (exit {self.process.returncode})"
        self.log.seek(0)
        lines = [json.loads(line) for line in self.log if line.startswith("{")]
        self.log.close()
        shutil.rmtree(self.data, ignore_errors=True)
        summary = next((line["summary"] for line in lines if "summary" in line), None)
        if summary is not None:
            self.outcome += f', the autoplayer\'s end: "{summary.get("end", "?")}"'
        solved = sum(1 for line in lines if line.get("outcome") == "solved")
        game_time = sum(line.get("time", 0.0) for line in lines if "time" in line)
        return self.peak_kb / 1024.0, solved, game_time, elapsed


def machine():
    model = "unknown CPU"
    for line in Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
    return f"{os.cpu_count()} cores, {model}, {platform.system()} {platform.release()}"


def load_average():
    return "{:.2f} {:.2f} {:.2f}".format(*os.getloadavg())


def fmt(ms):
    if ms is None:
        return "—"
    if ms < 0.01:
        return f"{ms * 1e6:.0f} ns"
    if ms < 1:
        return f"{ms * 1e3:.1f} µs"
    return f"{ms:.2f} ms"


class Table:
    def __init__(self):
        self.rows = []

    def add(self, figure, target, median, p99, verdict, note=""):
        self.rows.append((figure, target, median, p99, verdict, note))

    def markdown(self):
        lines = ["| figure | target | median | p99 | met | notes |", "|---|---|---|---|---|---|"]
        lines += ["| " + " | ".join(row) + " |" for row in self.rows]
        return "\n".join(lines)


def verdict(ok):
    if ok is None:
        return "not measured"
    return "met" if ok else "**not met**"


def timed_row(table, results, name, figure, target_ms, target_text, note=""):
    values = results.median_p99_ms(name)
    if values is None:
        error = results.errors.get(results.resolve(name), "did not run")
        table.add(figure, target_text, "—", "—", "not measured", error)
        return None
    median, p99 = values
    ok = None if target_ms is None else median <= target_ms
    extra = "; ".join(part for part in (results.repetitions(name), note) if part)
    table.add(figure, target_text, fmt(median), fmt(p99), verdict(ok) if target_ms is not None else "—", extra)
    return values


def build_table(results, cold, autoplay):
    table = Table()
    # Dictionaries against hunspell, side by side.
    for language in LANGUAGES:
        ours = results.median_p99_ms(f"LoadLanguage/{language}")
        theirs = results.median_p99_ms(f"HunspellLoad/{language}")
        limit = 0.6 * theirs[0] if theirs else None
        timed_row(table, results, f"HunspellLoad/{language}", f"hunspell dictionary load, {language}", None,
                  "reference")
        note = f"{ours[0] / theirs[0]:.2f} × hunspell" if ours and theirs else ""
        timed_row(table, results, f"LoadLanguage/{language}",
                  f"dictionary load, {language} (unscramble + parse + sets)", limit,
                  f"≤ 0.6 × hunspell = {fmt(limit)}" if limit else "≤ 0.6 × hunspell", note)
    for kind, factor, label in (("GameWords", 3, "game words"), ("NonWords", 15, "non-words")):
        for language in LANGUAGES:
            ours = results.median_p99_ms(f"Contains{kind}/{language}")
            theirs = results.median_p99_ms(f"HunspellSpell{kind}/{language}")
            ratio = theirs[0] / ours[0] if ours and theirs else None
            timed_row(table, results, f"HunspellSpell{kind}/{language}",
                      f"hunspell spell(), {label}, {language} (per lookup)", None, "reference")
            if ours is None:
                table.add(f"Contains, {label}, {language}", f"≥ {factor} × spell()", "—", "—", "not measured", "")
                continue
            table.add(f"Contains, {label}, {language} (per lookup)", f"≥ {factor} × spell() lookups/s",
                      fmt(ours[0]), fmt(ours[1]), verdict(ratio >= factor if ratio else None),
                      f"{ratio:.1f} × spell()" if ratio else "no hunspell figure")
    # Composition of every board size: the slowest language at each size.
    for dimen in range(3, 10):
        worst = None
        for index, language in enumerate(LANGUAGES):
            name = f"BM_ComposeLevelData/lang:{index}/dimen:{dimen}"
            values = results.median_p99_ms(name)
            if values and (worst is None or values[0] > worst[0][0]):
                worst = (values, language, name)
        if worst is None:
            table.add(f"composition, {dimen} × {dimen}", "≤ 1 ms", "—", "—", "not measured", "")
            continue
        (median, p99), language, name = worst
        table.add(f"composition of a pack level, {dimen} × {dimen}", "≤ 1 ms", fmt(median), fmt(p99),
                  verdict(median <= 1.0), f"slowest language: {language}; {results.repetitions(name)}")
    worst = None
    for index, language in enumerate(LANGUAGES):
        values = results.median_p99_ms(f"BM_ComposeDailyData/lang:{index}")
        if values and (worst is None or values[0] > worst[0][0]):
            worst = (values, language)
    if worst:
        table.add("composition of the daily level (10 × 10)", "≤ 3 ms", fmt(worst[0][0]), fmt(worst[0][1]),
                  verdict(worst[0][0] <= 3.0), f"slowest language: {worst[1]}")
    # Frames.
    timed_row(table, results, "BM_BoardFrameWithHeldTrace",
              "frame, 8 × 8 board, 8-cell trace held and reconnecting, headless (update + ray cast + reconnection)",
              0.5, "≤ 0.5 ms")
    label = results.label("BM_GameScreenFrameWithHeldTrace")
    timed_row(table, results, "BM_GameScreenFrameWithHeldTrace",
              "frame of the busiest screen: game screen, 8 × 8 pack level, 8-cell trace held, whole game frame "
              "drawn through the widget tree, SDL software renderer under Xvfb, presented through X shared memory",
              4.0, "≤ 4 ms", f"SDL renderer: {label}" if label else "")
    timed_row(table, results, GL_FRAMEBUFFER_PREFIX + "BM_GameScreenFrameWithHeldTrace",
              "the same frame with SDL's default window surface on X11 (an OpenGL texture: Mesa's software GL)",
              4.0, "≤ 4 ms")
    timed_row(table, results, "MainScreenScrollFrame", "frame, main screen flung through 120 packs, headless",
              None, "—")
    populate = results.median_p99_ms("BM_BoardPopulate")
    composed = [results.median_p99_ms(f"BM_ComposeLevelData/lang:{i}/dimen:8") for i in range(len(LANGUAGES))]
    if populate and all(composed):
        compose8 = max(composed)
        total = populate[0] + compose8[0]
        table.add("opening a level: compose (8 × 8, slowest language) + populate + first frame", "≤ 5 ms",
                  fmt(total), fmt(populate[1] + compose8[1]), verdict(total <= 5.0),
                  f"populate {fmt(populate[0])} + compose {fmt(compose8[0])}")
    else:
        table.add("opening a level: compose + populate + first frame", "≤ 5 ms", "—", "—", "not measured", "")
    timed_row(table, results, "SaveAnalyticsOf5000Records/1/1", "SaveAnalytics, 5,000 records, new record, on disk",
              20.0, "≤ 20 ms")
    timed_row(table, results, "SaveAnalyticsOf5000Records/0/1",
              "SaveAnalytics, 5,000 records, replaced record, on disk", 20.0, "≤ 20 ms")
    timed_row(table, results, "FirstSaveAfterLoading5000Records", "first SaveAnalytics after loading 5,000 records",
              20.0, "≤ 20 ms")
    timed_row(table, results, "BM_LeaderboardRankOfTheDay", "leaderboard rank among 1,000 of the day", 1.0, "≤ 1 ms")
    # Cold starts.
    for language in ("ru", "en"):
        timed_row(table, results, f"BM_ColdStartToMainScreen/{language}",
                  f"cold start in process, {language}: construction to the main screen's first frame, headless",
                  None, "—")
    for (mode, language), (samples, failures) in cold.items():
        if not samples:
            table.add(f"cold start, {mode}, {language}", "—", "—", "—", "not measured", "no run reached the main screen")
            continue
        note = f"{len(samples)} starts" + (f", {failures} failed" if failures else "")
        table.add(f"cold start, {mode}, {language}: process start to the main screen's first frame", "—",
                  fmt(statistics.median(samples)), fmt(percentile(samples, 0.99)), "—", note)
    if autoplay:
        peak, solved, game_time, elapsed = autoplay["figures"]
        table.add(f"peak RSS (VmHWM), headless autoplay for {elapsed / 60:.0f} min real time (= game time)",
                  "≤ 150 MB", f"{peak:.1f} MB", "—", verdict(peak <= 150 if peak else None),
                  f"{solved} levels solved, {game_time / 60:.1f} min of level time; {autoplay['outcome']}")
    return table


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", type=Path)
    parser.add_argument("--out", default=ROOT / "docs" / "performance.md", type=Path)
    parser.add_argument("--repetitions", default=10, type=int)
    parser.add_argument("--cold-starts", default=15, type=int)
    parser.add_argument("--autoplay-minutes", default=30.0, type=float)
    parser.add_argument("--binaries", default="bench_*", help="which benchmark executables run (a glob)")
    args = parser.parse_args()
    build = args.build.resolve()
    results_dir = build / "bench-results"
    results_dir.mkdir(parents=True, exist_ok=True)
    display = bool(os.environ.get("DISPLAY"))
    started = datetime.datetime.now(datetime.timezone.utc)
    load_before = load_average()

    autoplay = Autoplay(build, args.autoplay_minutes) if args.autoplay_minutes > 0 else None
    results, context = run_benchmarks(build, results_dir, args.repetitions, display, args.binaries)
    cold = cold_starts(build, args.cold_starts, display)
    load_after = load_average()
    autoplay_summary = None
    if autoplay:
        print(f"== waiting for the autoplay ({args.autoplay_minutes:.0f} min in all)", flush=True)
        figures = autoplay.finish()
        autoplay_summary = {"figures": figures, "outcome": autoplay.outcome}
    table = build_table(results, cold, autoplay_summary)
    commit = subprocess.run(["git", "-C", str(ROOT), "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True).stdout.strip()
    text = f"""# Performance

Written by `make bench` (`tools/bench/report.py`) from one run; every figure below comes from that run.

- Date: {started:%Y-%m-%d %H:%M} UTC, commit {commit or "unknown"}, {context.get("library_build_type", "?")} benchmark library
- Machine: {machine()}
- Load average (1, 5, 15 min) at the start: {load_before}; after the benchmarks: {load_after} — the machine is shared
  with other builds, so wall times carry their noise.
- Median and p99 are wall-clock: per frame for the frame benchmarks (median of the repetitions'
  medians, the largest p99), otherwise over the repetitions ({args.repetitions} unless a benchmark sets its own),
  each repetition the mean of its iterations. A target is met when the median meets it.
- The peak RSS autoplay ran beside the benchmarks; the cold starts ran after them.

{table.markdown()}
"""
    args.out.write_text(text)
    print(f"wrote {args.out}")


if __name__ == "__main__":
    sys.exit(main())
