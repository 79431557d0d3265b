#!/usr/bin/env python3
"""Prints the benchmark table: every figure beside its baseline, measured in the same run.

Whole-process figures (boot, first frame, memory) run the game and a bare program in turn,
A B A B ..., and quote medians and the median of the pairwise ratios, so a drift in the
machine's speed hits both alike. In-process figures come from Google Benchmark repetitions
(medians). Run through scripts/bench, which builds everything first.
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


def run_once(cmd, env):
    """Wall seconds and peak resident MiB of one whole run of `cmd`."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"bench: {' '.join(cmd)} failed ({os.waitstatus_to_exitcode(status)})")
    return wall, usage.ru_maxrss / 1024.0


def paired(a, b, runs, env_a, env_b):
    """Runs a and b in turn after one warm-up each; returns their (wall, MiB) lists."""
    run_once(a, env_a)
    run_once(b, env_b)
    ra, rb = [], []
    for _ in range(runs):
        ra.append(run_once(a, env_a))
        rb.append(run_once(b, env_b))
    return ra, rb


def median_ratio(xs, ys):
    return statistics.median(x / y for x, y in zip(xs, ys))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--runs", type=int, default=9)
    ap.add_argument("--repetitions", type=int, default=5)
    # Two clean builds (minutes each): the tree, and the revision it is compared with.
    ap.add_argument("--build-cpu-base", metavar="REV", help="add the whole-build CPU time row, beside REV's")
    ap.add_argument("--jobs", type=int, default=6, help="build jobs for the build row")
    args = ap.parse_args()

    build = os.path.abspath(args.build)
    game = os.path.join(build, "sheepish")
    bare_sdl = os.path.join(build, "tools/bench/bench_bare_sdl")
    bare_gl = os.path.join(build, "tools/bench/bench_bare_gl")
    bench = os.path.join(build, "tools/bench/sheepish_bench")
    font = subprocess.run(["fc-match", "-f", "%{file}", "sans"], capture_output=True, text=True).stdout.strip()
    if not font:
        raise SystemExit("bench: fc-match found no font for the bare program")

    work = tempfile.mkdtemp(prefix="sheepish-bench-")
    rows = []
    try:
        boot = os.path.join(work, "boot.script")
        with open(boot, "w") as f:
            f.write("boot\n")
        # What a player first sees: the start-up scene (the splash) on screen.
        start = os.path.join(work, "start.script")
        with open(start, "w") as f:
            f.write("boot Startup\n")
        # The splash skipped by a key in its first frame; the run ends once the main menu takes presses.
        interactive = os.path.join(work, "interactive.script")
        with open(interactive, "w") as f:
            f.write("boot Startup\nkey Space\nframes 2\n"
                    "expect field /PeltoManager PeltoManager state Finished\n"
                    "expect active /Main/Canvas/MenuScreens/MainMenu/Root true\n")
        menu = os.path.join(work, "menu.script")
        with open(menu, "w") as f:
            f.write("boot\nwait 1\n")
        base = dict(os.environ)
        base["SHEEPISH_PREF_DIR"] = os.path.join(work, "prefs")
        base["SDL_AUDIODRIVER"] = "dummy"
        run_once([game, "--headless", "--script", boot], base)  # not a first start from here on

        headless = dict(base, SDL_VIDEODRIVER="dummy")
        windowed = os.environ.get("DISPLAY")
        if windowed:
            # The goal compares a headless boot with the bare program in a window.
            a, b = paired([game, "--headless", "--script", boot], [bare_sdl, font], args.runs, headless, base)
            rows.append(("headless boot (whole process)", statistics.median(x[0] for x in a) * 1e3,
                         statistics.median(x[0] for x in b) * 1e3, "ms", "bare SDL+TTF window",
                         median_ratio([x[0] for x in a], [x[0] for x in b]), "<= 1.5x", 1.5))
        # Stricter: the bare program with no window either.
        a, b = paired([game, "--headless", "--script", boot], [bare_sdl, font], args.runs, headless, headless)
        rows.append(("headless boot, both headless", statistics.median(x[0] for x in a) * 1e3,
                     statistics.median(x[0] for x in b) * 1e3, "ms", "bare SDL+TTF, dummy video",
                     median_ratio([x[0] for x in a], [x[0] for x in b]), "", None))
        if windowed:
            a, b = paired([game, "--script", start], [bare_sdl, font], args.runs, base, base)
            rows.append(("first frame in a window (start-up scene)", statistics.median(x[0] for x in a) * 1e3,
                         statistics.median(x[0] for x in b) * 1e3, "ms", "bare SDL+TTF window",
                         median_ratio([x[0] for x in a], [x[0] for x in b]), "<= 1.5x", 1.5))
            # The same on the GL renderer, which machines with a graphics device use.
            a, b = paired([game, "--script", start], [bare_sdl, font], args.runs,
                          dict(base, SDL_RENDER_DRIVER="opengl"), base)
            rows.append(("first frame in a window, GL renderer", statistics.median(x[0] for x in a) * 1e3,
                         statistics.median(x[0] for x in b) * 1e3, "ms", "bare SDL+TTF window",
                         median_ratio([x[0] for x in a], [x[0] for x in b]), "(information)", None))
            a, b = paired([game, "--script", interactive], [bare_sdl, font], args.runs, base, base)
            rows.append(("main menu interactive after start", statistics.median(x[0] for x in a) * 1e3,
                         statistics.median(x[0] for x in b) * 1e3, "ms", "bare SDL+TTF window",
                         median_ratio([x[0] for x in a], [x[0] for x in b]), "(information)", None))
            a, b = paired([game, "--script", menu], [bare_gl], args.runs, base, base)
            rows.append(("memory at the main menu (peak RSS)", statistics.median(x[1] for x in a),
                         statistics.median(x[1] for x in b), "MiB", "bare GL window",
                         median_ratio([x[1] for x in a], [x[1] for x in b]), "<= 1.2x", 1.2))
            # Without a graphics device the game's window draws with SDL's software renderer; this
            # row keeps the GL renderer's figure in view all the same.
            a, b = paired([game, "--script", menu], [bare_gl], args.runs, dict(base, SDL_RENDER_DRIVER="opengl"), base)
            rows.append(("memory at the main menu, GL renderer", statistics.median(x[1] for x in a),
                         statistics.median(x[1] for x in b), "MiB", "bare GL window",
                         median_ratio([x[1] for x in a], [x[1] for x in b]), "(information)", None))
        else:
            print("bench: no display (and no xvfb-run): the window rows are left out", file=sys.stderr)

        out = os.path.join(work, "bench.json")
        subprocess.run([bench, "--benchmark_filter=MainMenuDrawnFrame|FullScreenPicture|LevelLoad|"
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
        drawn, picture = med["BM_MainMenuDrawnFrame"], med["BM_FullScreenPicture"]
        rows.append(("drawn frame, software renderer (main menu)", drawn, picture, "ms", "one full-screen picture",
                     drawn / picture, "<= 2x", 2.0))
        physics, box2d = med["BM_PhysicsStepEngine"], med["BM_PhysicsStepBox2DAlone"]
        rows.append(("physics step", physics * 1e3, box2d * 1e3, "us", "bare Box2D", physics / box2d, "keep ~1.04x",
                     1.10))
        rows.append(("level load (LA_1)", med["BM_LevelLoad"], None, "ms", "", None, "keep < 0.1 ms", 0.1))
        rows.append(("headless frame (main menu)", med["BM_HeadlessMenuFrame"] * 1e3, None, "us", "", None,
                     "keep ~7 us", 7 * 1.2))
        rows.append(("headless frame (in play, LA_1)", med["BM_HeadlessPlayFrame"] * 1e3, None, "us", "", None,
                     "", None))
        if args.build_cpu_base:
            root = os.path.abspath(os.path.join(os.path.dirname(__file__), "../.."))
            now = build_cpu.measure(root, args.jobs)
            then = build_cpu.measure_rev(root, args.build_cpu_base, args.jobs)
            rows.append(("whole build CPU time (clean, no ccache)", now, then, "s", f"the same at {args.build_cpu_base}",
                         now / then, "goes down", 1.0))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print(f"Sheepish benchmark table: medians of {args.runs} paired whole-process runs and "
          f"{args.repetitions} benchmark repetitions, one run")
    head = f"{'figure':44} {'value':>10} {'baseline':>10} {'unit':5} {'baseline is':26} {'ratio':>7} {'goal':14} met"
    print(head)
    print("-" * len(head))
    for name, value, baseline, unit, what, ratio, goal, limit in rows:
        base_s = f"{baseline:10.3f}" if baseline is not None else f"{'':10}"
        ratio_s = f"{ratio:6.2f}x" if ratio is not None else f"{'':7}"
        if limit is None:
            met = ""
        elif ratio is not None:
            met = "yes" if ratio <= limit else "NO"
        else:
            met = "yes" if value <= limit else "NO"
        print(f"{name:44} {value:10.3f} {base_s} {unit:5} {what:26} {ratio_s} {goal:14} {met}")


if __name__ == "__main__":
    main()
