#!/usr/bin/env python3
"""Terminal bytes a full-screen program writes per screen cell that changes.

    screen_bytes.py DIR MARKER KEYS -- COMMAND [ARG]...

Runs COMMAND in DIR inside a private tmux server (80 x 25, TERM=tmux-256color,
UTF-8), under script(1), which records every byte the program writes to the
terminal. Once MARKER shows and the output has settled, each key of KEYS (a
comma-separated list of tmux key names, e.g. Down,Down,Up) is sent in turn;
after each, the output is let settle and the pane is read back with its
colours. Printed: "BYTES CELLS", the bytes written while the keys were
handled and the number of cells (character or colours) that changed on the
screen in all.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

SETTLE_S = 0.25  # no new output for this long: the program waits for a key
TIMEOUT_S = 20.0
SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def tmux(socket, *args):
    return subprocess.run(["tmux", "-L", socket, *args], check=True,
                          capture_output=True, text=True).stdout


def settle(path, since):
    """Waits until the file has grown past `since` (when since >= 0) and
    then stays the same for SETTLE_S; returns its size."""
    deadline = time.monotonic() + TIMEOUT_S
    size = os.path.getsize(path) if os.path.exists(path) else 0
    stable_since = time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.02)
        now = os.path.getsize(path) if os.path.exists(path) else 0
        if now != size:
            size, stable_since = now, time.monotonic()
        elif size > since and time.monotonic() - stable_since >= SETTLE_S:
            return size
    sys.exit("screen_bytes: the program did not settle")


def apply_sgr(state, params):
    """The colour state after one SGR sequence, as a small dict."""
    codes = [int(p) if p else 0 for p in re.split(r"[;:]", params)] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            state = {}
        elif c in (38, 48) and i + 1 < len(codes):
            width = 3 if codes[i + 1] == 5 else 5
            state["fg" if c == 38 else "bg"] = tuple(codes[i + 1:i + width])
            i += width - 1
        elif 30 <= c <= 37 or 90 <= c <= 97 or c == 39:
            state["fg"] = c
        elif 40 <= c <= 47 or 100 <= c <= 107 or c == 49:
            state["bg"] = c
        elif c in (22, 23, 24, 25, 27, 28, 29):
            state.pop(str(c - 20), None)
            if c == 22:
                state.pop("2", None)
        else:
            state[str(c)] = True
        i += 1
    return state


def cells(socket):
    """The pane as a list of (character, colour state) per cell."""
    text = tmux(socket, "capture-pane", "-p", "-e", "-N")
    state = {}
    screen = []
    for line in text.split("\n")[:25]:
        row = []
        pos = 0
        for match in SGR.finditer(line):
            row += [(ch, tuple(sorted(state.items()))) for ch in line[pos:match.start()]]
            state = apply_sgr(dict(state), match.group(1))
            pos = match.end()
        row += [(ch, tuple(sorted(state.items()))) for ch in line[pos:]]
        row += [(" ", tuple(sorted(state.items())))] * (80 - len(row))
        screen.append(row[:80])
    return screen


def changed(before, after):
    return sum(a != b for row_a, row_b in zip(before, after) for a, b in zip(row_a, row_b))


def main():
    if "--" not in sys.argv or sys.argv.index("--") != 4:
        sys.exit(__doc__)
    directory, marker, keys = sys.argv[1:4]
    command = sys.argv[5:]
    if "/" in command[0]:
        command[0] = os.path.abspath(command[0])  # it runs in DIR
    socket = "tonark-bench-%d" % os.getpid()
    with tempfile.TemporaryDirectory() as scratch:
        typescript = os.path.join(scratch, "typescript")
        shell_command = " ".join("'%s'" % a.replace("'", "'\\''") for a in command)
        tmux(socket, "-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25",
             "-c", directory, "-e", "TERM=tmux-256color", "-e", "LANG=C.UTF-8",
             "-e", "LC_ALL=", "script", "-q", "-f", "-c", shell_command, typescript)
        try:
            deadline = time.monotonic() + TIMEOUT_S
            while marker not in tmux(socket, "capture-pane", "-p"):
                if time.monotonic() > deadline:
                    sys.exit("screen_bytes: %r never showed" % marker)
                time.sleep(0.05)
            start = settle(typescript, -1)
            size, screen, total = start, cells(socket), 0
            for key in keys.split(","):
                tmux(socket, "send-keys", key)
                size = settle(typescript, size)
                now = cells(socket)
                total += changed(screen, now)
                screen = now
            print(size - start, total)
        finally:
            subprocess.run(["tmux", "-L", socket, "kill-server"], capture_output=True)


if __name__ == "__main__":
    main()
