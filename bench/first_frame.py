#!/usr/bin/env python3
"""Time from start to the first full frame of full-screen programs.

    first_frame.py RUNS DIR MARKER -- COMMAND [ARG]... [-- COMMAND [ARG]...]...

Starts each COMMAND in DIR on a fresh pseudo-terminal of 80 x 25
(TERM=tmux-256color, UTF-8), RUNS times, the commands taking turns. A frame
is complete when MARKER has been written and the program then writes nothing
for a while (it waits for a key); the time of the last byte of that frame
counts. Prints a line per command with two medians in milliseconds: the
time to that last byte, and the processor time the program had used by then
(the steadier figure on a busy machine).
"""
import fcntl
import os
import pty
import select
import struct
import subprocess
import sys
import termios
import time

import run_time  # beside this file: the command groups and the turns

QUIET_S = 0.3
TIMEOUT_S = 20.0


def cpu_ms(pid):
    """Time the process has run on a processor so far (it now waits for a
    key, so this is what its start cost), from the scheduler's account."""
    with open("/proc/%d/schedstat" % pid) as stat:
        return int(stat.read().split()[0]) / 1e6


def one_run(directory, marker, command):
    env = dict(os.environ, TERM="tmux-256color", LANG="C.UTF-8", LC_ALL="")
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.monotonic()
    child = subprocess.Popen(
        command, cwd=directory, env=env, stdin=slave, stdout=slave, stderr=slave,
        start_new_session=True,
        preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))  # /dev/tty is the pty
    os.close(slave)
    seen = b""
    last_byte = None
    try:
        while time.monotonic() < start + TIMEOUT_S:
            ready, _, _ = select.select([master], [], [], QUIET_S)
            if not ready:
                if last_byte is not None and marker in seen:
                    return (last_byte - start) * 1000.0, cpu_ms(child.pid)
                continue
            try:
                chunk = os.read(master, 65536)
            except OSError:
                break
            if not chunk:
                break
            last_byte = time.monotonic()
            seen += chunk
        sys.exit("first_frame: no frame with %r from %s" % (marker, command[0]))
    finally:
        child.kill()
        child.wait()
        os.close(master)


def main():
    if len(sys.argv) < 6 or sys.argv[4] != "--":
        sys.exit(__doc__)
    runs, directory, marker = int(sys.argv[1]), sys.argv[2], sys.argv[3].encode()
    groups = run_time.commands(sys.argv[4:])
    for group in groups:
        if "/" in group[0]:
            group[0] = os.path.abspath(group[0])  # it runs in DIR
    run_time.take_turns(runs, groups, lambda group: one_run(directory, marker, group))


if __name__ == "__main__":
    main()
