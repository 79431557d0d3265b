#!/usr/bin/env python3
"""Prints the benchmark table: every figure beside its baseline, measured in the same run.

Each whole-process row sets the game beside a bare program in the same mode and on the same
renderer: headless beside headless, SDL's software renderer beside the software renderer,
OpenGL beside OpenGL. The two run in turn, A B A B ..., and the row quotes medians and the
median of the pairwise ratios, so a drift in the machine's speed hits both alike. In-process
figures come from Google Benchmark repetitions (medians), shuffled together. Frame intervals come
from paced 60 Hz runs of the game walking in a level and of a bare loop drawing one full-screen
picture, in turn. Run through scripts/bench, which builds everything first.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import build_cpu


def run_once(cmd, env, capture=False):
    """Wall seconds, peak resident MiB and (when asked) the output of one whole run of `cmd`."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE if capture else subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    out = proc.stdout.read().decode() if capture else ""
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"bench: {' '.join(cmd)} failed ({os.waitstatus_to_exitcode(status)})")
    return wall, usage.ru_maxrss / 1024.0, out


def paired(a, b, runs, env_a, env_b, capture=False, warmup=True):
    """Runs a and b in turn (after one warm-up each); returns their (wall, MiB, output) lists."""
    if warmup:
        run_once(a, env_a)
        run_once(b, env_b)
    ra, rb = [], []
    for _ in range(runs):
        ra.append(run_once(a, env_a, capture))
        rb.append(run_once(b, env_b, capture))
    return ra, rb


def median_ratio(xs, ys):
    return statistics.median(x / y for x, y in zip(xs, ys))


def spread(xs):
    """min-max of a list, for the noise column."""
    return f"{min(xs):.2f}-{max(xs):.2f}"


def intervals_of(output):
    """Frame intervals (ms) and CPU seconds from a paced run's output."""
    ms, cpu = [], 0.0
    for line in output.splitlines():
        if line.startswith("cpu "):
            cpu = float(line.split()[1])
        elif line.strip():
            ms.append(float(line.split()[0]) * 1e3)
    return ms, cpu


def percentile(sorted_ms, p):
    return sorted_ms[min(len(sorted_ms) - 1, int(p * len(sorted_ms)))]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--runs", type=int, default=9)
    ap.add_argument("--repetitions", type=int, default=5)
    ap.add_argument("--walk-rounds", type=int, default=3, help="paced 10 s rounds of each frame-interval run")
    # Two clean builds (minutes each): the tree, and the revision it is compared with.
    ap.add_argument("--build-cpu-base", metavar="REV", help="add the whole-build CPU time row, beside REV's")
    ap.add_argument("--jobs", type=int, default=6, help="build jobs for the build row")
    args = ap.parse_args()

    build = os.path.abspath(args.build)
    game = os.path.join(build, "sheepish")
    tools = os.path.join(build, "tools/bench")
    bare_sdl, bare_gl = os.path.join(tools, "bench_bare_sdl"), os.path.join(tools, "bench_bare_gl")
    bare_paced, walk = os.path.join(tools, "bench_bare_paced"), os.path.join(tools, "bench_walk_frames")
    menu_memory, bench = os.path.join(tools, "bench_menu_memory"), os.path.join(tools, "sheepish_bench")
    font = subprocess.run(["fc-match", "-f", "%{file}", "sans"], capture_output=True, text=True).stdout.strip()
    if not font:
        raise SystemExit("bench: fc-match found no font for the bare program")

    work = tempfile.mkdtemp(prefix="sheepish-bench-")
    # name, value, baseline, unit, baseline is, ratio, goal, limit (of the ratio, or of the value
    # when there is no ratio), noise
    rows = []

    def row(name, value, baseline, unit, what, ratio, goal="(information)", limit=None, noise=""):
        rows.append((name, value, baseline, unit, what, ratio, goal, limit, noise))

    def whole(name, a, b, env_a, env_b, what, goal="(information)", limit=None, figure=0, unit="ms"):
        ra, rb = paired(a, b, args.runs, env_a, env_b)
        scale = 1e3 if figure == 0 else 1.0
        xs, ys = [r[figure] * scale for r in ra], [r[figure] * scale for r in rb]
        ratios = [x / y for x, y in zip(xs, ys)]
        row(name, statistics.median(xs), statistics.median(ys), unit, what, statistics.median(ratios), goal, limit,
            spread(ratios))
        return xs, ys

    try:
        def script(name, text):
            path = os.path.join(work, name)
            with open(path, "w") as f:
                f.write(text)
            return path

        boot = script("boot.script", "boot\n")
        # What a player first sees: the start-up scene (the splash) on screen.
        start = script("start.script", "boot Startup\n")
        # The splash skipped by a key in its first frame; the run ends once the main menu takes presses.
        interactive = script("interactive.script",
                             "boot Startup\nkey Space\nframes 2\n"
                             "expect field /PeltoManager PeltoManager state Finished\n"
                             "expect active /Main/Canvas/MenuScreens/MainMenu/Root true\n")
        menu = script("menu.script", "boot\nwait 1\n")
        base = dict(os.environ)
        base["SHEEPISH_PREF_DIR"] = os.path.join(work, "prefs")
        base["SDL_AUDIODRIVER"] = "dummy"
        base.pop("SDL_RENDER_DRIVER", None)
        run_once([game, "--headless", "--script", boot], base)  # not a first start from here on

        headless = dict(base, SDL_VIDEODRIVER="dummy")
        gl = dict(base, SDL_RENDER_DRIVER="opengl")
        # Headless beside headless: the bare program's window on SDL's dummy video driver.
        whole("headless boot", [game, "--headless", "--script", boot], [bare_sdl, font], headless, headless,
              "bare SDL+TTF, headless")
        windowed = os.environ.get("DISPLAY")
        if windowed:
            # On a machine with no graphics device the game draws with SDL's software renderer
            # (and says so in its log); the bare program is made to do the same.
            whole("first frame, software renderer", [game, "--script", start], [bare_sdl, font, "--software"],
                  base, base, "bare SDL+TTF, software", "<= 1.5x", 1.5)
            whole("first frame, GL renderer", [game, "--script", start], [bare_sdl, font, "--gl"], gl, base,
                  "bare SDL+TTF, GL")
            whole("main menu interactive, software", [game, "--script", interactive],
                  [bare_sdl, font, "--software"], base, base, "bare SDL+TTF, software")
            # Memory: the game a second at the menu beside the bare program showing frames a second.
            xs, ys = whole("memory at the menu, software (peak)", [game, "--script", menu],
                           [bare_sdl, font, "--software", "--seconds", "1"], base, base,
                           "bare SDL+TTF, software", figure=1, unit="MiB")
            split = {}
            for _ in range(args.runs):
                for line in run_once([menu_memory], base, capture=True)[2].splitlines():
                    name, value = line.split()
                    split.setdefault(name, []).append(float(value))
            med = {k: statistics.median(v) for k, v in split.items()}
            # The goal: twice the bare program, plus the pictures the menu actually shows.
            bare = statistics.median(ys)
            limit = (2 * bare + med["on-screen"]) / bare
            name, value, baseline, unit, what, ratio, _, _, noise = rows.pop()
            row(name, value, baseline, unit, what, ratio, f"<= {limit:.2f}x", limit, noise)
            for part in ("pictures", "fonts", "code", "other"):
                row(f"  of it {part}", med[part], None, "MiB", "(resident, in-process)", None, noise=spread(split[part]))
            row("  pictures on screen", med["on-screen"], None, "MiB", "(pixel bytes drawn)", None,
                noise=spread(split["on-screen"]))
            whole("memory at the menu, GL renderer (peak)", [game, "--script", menu], [bare_gl], gl, base,
                  "bare GL window", figure=1, unit="MiB")

            # Frames at 60 a second in a 1920x1080 window: the game walking the sheep in a level,
            # in turn with a bare loop drawing one full-screen picture, both on the software renderer.
            walk_cmd = [walk, "--walk", "--seconds", "10", "--window", "1920x1080"]
            paced_cmd = [bare_paced, "--seconds", "10", "--window", "1920x1080"]
            ra, rb = paired(walk_cmd, paced_cmd, args.walk_rounds, base, base, capture=True, warmup=False)
            game_rounds = [sorted(intervals_of(r[2])[0]) for r in ra]
            bare_rounds = [sorted(intervals_of(r[2])[0]) for r in rb]
            for label, p in (("p50", 0.50), ("p95", 0.95), ("p99", 0.99), ("max", 1.0)):
                g = [percentile(s, p) for s in game_rounds]
                b = [percentile(s, p) for s in bare_rounds]
                ratios = [x / y for x, y in zip(g, b)]
                goal, limit = ("<= 1.15x", 1.15) if label == "p99" else ("(information)", None)
                row(f"frame interval walking, {label}", statistics.median(g), statistics.median(b), "ms",
                    "bare paced loop, software", statistics.median(ratios), goal, limit, spread(ratios))
            # A judder shows as intervals far from the median; the bare loop's own figure says how
            # much of that the machine's scheduling gives any program here.
            judder = [s[-1] / statistics.median(s) for s in game_rounds]
            bare_judder = [s[-1] / statistics.median(s) for s in bare_rounds]
            row("  longest interval / median", max(judder), max(bare_judder), "x", "bare loop's, worst rounds",
                None, "<= 1.5", 1.5, spread(judder))
            over = [sum(x > 1.5 * statistics.median(s) for x in s) for s in game_rounds]
            bare_over = [sum(x > 1.5 * statistics.median(s) for x in s) for s in bare_rounds]
            row("  intervals over 1.5x the median", statistics.median(over), statistics.median(bare_over), "n",
                "bare loop's, per 600", None, noise=f"{min(over)}-{max(over)} vs {min(bare_over)}-{max(bare_over)}")
            # Standing still in a level with the GL renderer forced (llvmpipe here): CPU seconds
            # over 10 s against the bare loop on the same GL.
            still_cmd = [walk, "--still", "--seconds", "10", "--window", "1920x1080"]
            ra, rb = paired(still_cmd, paced_cmd, args.walk_rounds, gl, gl, capture=True, warmup=False)
            g, b = [intervals_of(r[2])[1] for r in ra], [intervals_of(r[2])[1] for r in rb]
            ratios = [x / y for x, y in zip(g, b)]
            row("CPU standing still, GL renderer (10 s)", statistics.median(g), statistics.median(b), "s",
                "bare paced loop, GL", statistics.median(ratios), "<= 1.5x", 1.5, spread(ratios))
        else:
            print("bench: no display (and no xvfb-run): the window rows are left out", file=sys.stderr)

        out = os.path.join(work, "bench.json")
        subprocess.run([bench, "--benchmark_filter=MainMenuDrawnFrame|FullScreenPicture|WalkingFrame|LevelLoad|"
                        "HeadlessMenuFrame|HeadlessPlayFrame|PhysicsStep",
                        f"--benchmark_repetitions={args.repetitions}", "--benchmark_report_aggregates_only=true",
                        # Repetitions of every benchmark shuffled together, so a figure and its
                        # baseline see the same drift of a shared machine.
                        "--benchmark_enable_random_interleaving=true",
                        f"--benchmark_out={out}", "--benchmark_out_format=json"],
                       env=headless, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(out) as f:
            med = {}
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}
            for entry in json.load(f)["benchmarks"]:
                if entry.get("aggregate_name") == "median":
                    med[entry["run_name"]] = entry["real_time"] * scale[entry["time_unit"]]  # ms
        walking, picture = med["BM_WalkingFrame_LA_Sky/1920"], med["BM_FullScreenPicture/1920"]
        row("walking frame, LA_Sky 1920x1080", walking, picture, "ms", "one full-screen picture",
            walking / picture, "<= 2x", 2.0)
        drawn, picture = med["BM_MainMenuDrawnFrame"], med["BM_FullScreenPicture/1334"]
        # The menu redraws little from frame to frame, so this is the easy case.
        row("drawn frame, main menu 1334x750", drawn, picture, "ms", "one full-screen picture", drawn / picture)
        for bodies, settled in ((50, 0), (100, 0), (1000, 0), (100, 1)):
            physics = med[f"BM_PhysicsStepEngine/{bodies}/{settled}"]
            box2d = med[f"BM_PhysicsStepBox2DAlone/{bodies}/{settled}"]
            if settled:
                # Every box asleep: little but the engine's own walk over its bodies is left.
                row(f"physics step, {bodies} bodies settled", physics * 1e3, box2d * 1e3, "us", "bare Box2D",
                    physics / box2d)
            else:
                row(f"physics step, {bodies} bodies", physics * 1e3, box2d * 1e3, "us", "bare Box2D", physics / box2d,
                    "<= 1.15x" if bodies == 100 else "keep <= 1.10x", 1.15 if bodies == 100 else 1.10)
        row("level load (LA_1)", med["BM_LevelLoad"], None, "ms", "", None, "keep < 0.1 ms", 0.1)
        row("headless frame (main menu)", med["BM_HeadlessMenuFrame"] * 1e3, None, "us", "", None, "keep ~7 us",
            7 * 1.2)
        row("headless frame (in play, LA_1)", med["BM_HeadlessPlayFrame"] * 1e3, None, "us", "", None)
        if args.build_cpu_base:
            root = os.path.abspath(os.path.join(os.path.dirname(__file__), "../.."))
            now = build_cpu.measure(root, args.jobs)
            then = build_cpu.measure_rev(root, args.build_cpu_base, args.jobs)
            row("whole build CPU time (clean, no ccache)", now, then, "s", f"the same at {args.build_cpu_base}",
                now / then, "goes down", 1.0)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print(f"Sheepish benchmark table: medians of {args.runs} paired whole-process runs, {args.walk_rounds} paced "
          f"rounds and {args.repetitions} benchmark repetitions, one run; noise: min-max of the pairwise ratios")
    head = (f"{'figure':40} {'value':>9} {'baseline':>9} {'unit':4} {'baseline is':27} {'ratio':>7} "
            f"{'goal':14} {'met':3} noise")
    print(head)
    print("-" * len(head))
    for name, value, baseline, unit, what, ratio, goal, limit, noise in rows:
        base_s = f"{baseline:9.3f}" if baseline is not None else f"{'':9}"
        ratio_s = f"{ratio:6.2f}x" if ratio is not None else f"{'':7}"
        if limit is None:
            met = ""
        elif ratio is not None:
            met = "yes" if ratio <= limit else "NO"
        else:
            met = "yes" if value <= limit else "NO"
        print(f"{name:40} {value:9.3f} {base_s} {unit:4} {what:27} {ratio_s} {goal:14} {met:3} {noise}")


if __name__ == "__main__":
    main()
