#!/usr/bin/env python3
"""Runs oxu-setup.exe and its NSIS peer silently in one Wine prefix, one pair
at a time, alternating which goes first, and prints the medians and the
median of the pair ratios for wall time, CPU time and peak memory; then the
time from the start of each to its first visible window, in alternating
pairs too, with the median of those pair ratios; and, given the floor
programs (floor.c), what a program pays in this prefix before its own work,
and what visual styles add to a window.

Each silent run installs into a folder of its own, removed untimed after it;
the prefix's Wine server stays up throughout (run.sh starts it).
Wall time, CPU time (user + system) and peak resident memory are those of
the program's process as the kernel accounts it (wait4); the first window
is the first visible X window of that title, polled every few milliseconds.

  peer_bench.py --wine W --prefix P --ours EXE --peer EXE [--pairs N] [--windows N] [--floor FOLDER]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import time

OUR_TITLE = "OXU Installer"
PEER_TITLE = "OXU Installer: Installation Folder"  # NSIS adds the page's own caption


def windows_path(folder):
    return "C:\\" + folder


def run_silent(wine, exe, target, env):
    return run([wine, exe, "/S", "/D=" + target], env)


def run(command, env):
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    return {"wall": wall * 1e3, "cpu": (usage.ru_utime + usage.ru_stime) * 1e3,
            "peak": usage.ru_maxrss / 1024.0, "exit": process.returncode}


def visible_window(title, env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"],
                           env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return found.returncode == 0 and found.stdout.strip() != ""


def first_window(wine, exe, title, env, timeout=60.0):
    start = time.monotonic()
    process = subprocess.Popen([wine, exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = None
    while time.monotonic() - start < timeout:
        if visible_window(title, env):
            elapsed = (time.monotonic() - start) * 1e3
            break
        time.sleep(0.002)
    process.kill()
    process.wait()
    return elapsed


def median(values):
    return statistics.median(values)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--ours", required=True)
    parser.add_argument("--peer", required=True)
    parser.add_argument("--pairs", type=int, default=11)
    parser.add_argument("--windows", type=int, default=11)
    parser.add_argument("--floor", help="folder of floor-exit.exe, floor-links.exe, floor-window.exe and floor-themed.exe")
    args = parser.parse_args()

    env = dict(os.environ, WINEPREFIX=args.prefix)
    drive_c = os.path.join(args.prefix, "drive_c")
    programs = [("oxu-setup", args.ours, OUR_TITLE), ("NSIS peer", args.peer, PEER_TITLE)]

    # One warm-up run each, untimed: the prefix's first programs start Wine's services.
    for name, exe, _ in programs:
        run_silent(args.wine, exe, windows_path("bench-warmup"), env)
    shutil.rmtree(os.path.join(drive_c, "bench-warmup"), ignore_errors=True)

    figures = {name: [] for name, _, _ in programs}
    for pair in range(args.pairs):
        order = programs if pair % 2 == 0 else list(reversed(programs))
        for name, exe, _ in order:
            folder = "bench-%s-%d" % (name.split()[0], pair)
            result = run_silent(args.wine, exe, windows_path(folder), env)
            if result["exit"] != 0:
                raise SystemExit("%s /S exited %d" % (name, result["exit"]))
            figures[name].append(result)
            shutil.rmtree(os.path.join(drive_c, folder), ignore_errors=True)

    print("silent install, %d runs each in one 64-bit prefix (medians):" % args.pairs)
    print("  %-12s %10s %10s %12s" % ("", "wall ms", "CPU ms", "peak MiB"))
    for name, _, _ in programs:
        runs = figures[name]
        print("  %-12s %10.1f %10.1f %12.2f" % (name, median([r["wall"] for r in runs]),
                                                 median([r["cpu"] for r in runs]), median([r["peak"] for r in runs])))
    ours, peer = figures["oxu-setup"], figures["NSIS peer"]
    ratio = {key: median([o[key] / p[key] for o, p in zip(ours, peer)]) for key in ("wall", "cpu", "peak")}
    print("  median pair ratio ours / NSIS: wall %.2f, CPU %.2f, peak memory %.2f"
          % (ratio["wall"], ratio["cpu"], ratio["peak"]))

    # In pairs too, alternating which goes first, so that neither side has the prefix's warmer state.
    shown = {name: [] for name, _, _ in programs}
    for pair in range(args.windows):
        order = programs if pair % 2 == 0 else list(reversed(programs))
        for name, exe, title in order:
            elapsed = first_window(args.wine, exe, title, env)
            if elapsed is None:
                raise SystemExit("%s showed no window within 60 s" % name)
            shown[name].append(elapsed)
    print("first window, %d runs each (medians):" % args.windows)
    for name, _, _ in programs:
        print("  %-12s %10.1f ms" % (name, median(shown[name])))
    print("  median pair ratio ours / NSIS: %.2f"
          % median([o / p for o, p in zip(shown["oxu-setup"], shown["NSIS peer"])]))
    if args.floor:
        print_floor(args, env, drive_c)


def print_floor(args, env, drive_c):
    """What a program pays in this prefix before any work of its own: both sides pay it."""
    floor = lambda name: os.path.join(args.floor, name)
    ends = [run([args.wine, floor("floor-exit.exe")], env) for _ in range(args.pairs)]
    links = []
    for n in range(args.pairs):
        links.append(run([args.wine, floor("floor-links.exe"), windows_path("bench-floor-%d" % n)], env))
        shutil.rmtree(os.path.join(drive_c, "bench-floor-%d" % n), ignore_errors=True)
    if any(r["exit"] != 0 for r in ends + links):
        raise SystemExit("a floor program failed")
    # The same window plain and in visual styles, alternating as the pairs above.
    kinds = ["floor-window.exe", "floor-themed.exe"]
    windows = {kind: [] for kind in kinds}
    for pair in range(args.windows):
        for kind in (kinds if pair % 2 == 0 else list(reversed(kinds))):
            windows[kind].append(first_window(args.wine, floor(kind), "OXU floor", env))
    if any(None in shown for shown in windows.values()):
        raise SystemExit("a floor window did not show within 60 s")
    print("floor, the same prefix (medians): a program that starts and ends %.1f ms wall, %.2f MiB;"
          % (median([r["wall"] for r in ends]), median([r["peak"] for r in ends])))
    print("  one that only saves the four shortcuts %.1f ms;" % median([r["wall"] for r in links]))
    print("  a window with one button first shown in %.1f ms, the same in visual styles in %.1f ms"
          % (median(windows["floor-window.exe"]), median(windows["floor-themed.exe"])))


if __name__ == "__main__":
    main()
