#!/usr/bin/env python3
"""Time of whole runs of commands, measured side by side.

    run_time.py RUNS -- COMMAND [ARG]... [-- COMMAND [ARG]...]...

Runs each command RUNS times, taking turns (so that a busy moment of the
machine falls on all of them alike), with its output thrown away. Prints a
line per command: the median wall-clock time and the median processor time
(user + system) in milliseconds. A command that fails ends the benchmark.
"""
import os
import statistics
import subprocess
import sys
import time


def commands(argv):
    groups = []
    for arg in argv:
        if arg == "--":
            groups.append([])
        else:
            groups[-1].append(arg)
    return [group for group in groups if group]


def one_run(command):
    start = time.monotonic()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit("run_time: %s failed (%d)" % (command[0], child.returncode))
    return wall * 1000.0, (usage.ru_utime + usage.ru_stime) * 1000.0


def take_turns(runs, groups, one_run):
    """Runs each command RUNS times, the commands taking turns, and prints a
    line per command: the medians of the two figures one_run measures."""
    results = [[] for _ in groups]
    for _ in range(runs):
        for group, result in zip(groups, results):
            result.append(one_run(list(group)))
    for result in results:
        print("%.1f %.1f" % (statistics.median(r[0] for r in result),
                             statistics.median(r[1] for r in result)))


def main():
    if len(sys.argv) < 4 or sys.argv[2] != "--":
        sys.exit(__doc__)
    take_turns(int(sys.argv[1]), commands(sys.argv[2:]), one_run)


if __name__ == "__main__":
    main()
