#!/usr/bin/env python3
"""CPU time (user + sys seconds) of one clean build of a source tree, without ccache.

CI spends most of its time compiling, and the figure follows what every file includes. The
tree is configured in a fresh directory with the usual flags; a git revision is exported
first, so a change can be measured beside the code it replaces in the same run:
    build_cpu.py [--jobs N] [SOURCE_DIR | --rev REV]
"""
import argparse
import os
import resource
import shutil
import subprocess
import tempfile


def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def measure(source, jobs):
    """User + sys seconds of building everything in `source` from a fresh build directory."""
    build = tempfile.mkdtemp(prefix="sheepish-build-cpu-")
    try:
        # No compiler cache: every file is compiled.
        env = {k: v for k, v in os.environ.items() if not k.endswith("_COMPILER_LAUNCHER")}
        subprocess.run(["cmake", "-S", source, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                        "-DSHEEPISH_WERROR=ON"], env=env, stdout=subprocess.DEVNULL, check=True)
        before = children_cpu()
        subprocess.run(["ninja", "-C", build, f"-j{jobs}"], env=env, stdout=subprocess.DEVNULL, check=True)
        return children_cpu() - before
    finally:
        shutil.rmtree(build, ignore_errors=True)


def measure_rev(repo, rev, jobs):
    """The same for the tree of git revision `rev` of `repo`."""
    work = tempfile.mkdtemp(prefix="sheepish-build-rev-")
    try:
        archive = subprocess.run(["git", "-C", repo, "archive", rev], capture_output=True, check=True).stdout
        subprocess.run(["tar", "-x", "-C", work], input=archive, check=True)
        return measure(work, jobs)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("source", nargs="?", default=os.path.join(os.path.dirname(__file__), "../.."))
    ap.add_argument("--rev")
    ap.add_argument("--jobs", type=int, default=6)
    args = ap.parse_args()
    source = os.path.abspath(args.source)
    seconds = measure_rev(source, args.rev, args.jobs) if args.rev else measure(source, args.jobs)
    print(f"{seconds:.1f}")


if __name__ == "__main__":
    main()
