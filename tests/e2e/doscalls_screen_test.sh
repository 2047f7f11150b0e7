#!/usr/bin/env bash
# tonark-screen, the example program of the DOS call library: its coloured
# lines are on the screen, it names the folder it was started from and the
# current folder in DOS form, and a key (an extended one too) ends it with
# the terminal given back.
source "$(dirname "$0")/lib.sh"

dir="$(e2e_folder)"
# DOS form of a host folder: C: and the path in upper case with backslashes.
dos_form() { printf 'C:%s' "$1" | tr '/' '\\' | tr '[:lower:]' '[:upper:]'; }

# A small environment, as DOS programs have: the program's path follows it
# within the first kilobyte, where the library looks.
e2e_start -d "$dir" -- env -i TERM=tmux-256color LANG=C.UTF-8 "$TONARK_BIN/tonark-screen"
e2e_wait_for "Press any key to end."
e2e_shows "TONARK DOS call library" || e2e_fail "title"
e2e_shows "    TPRINT writes straight into screen memory at B800:0000." || e2e_fail "TPRINT line"
# Six characters off the left edge: the line starts at column 1.
[ "$(e2e_row 7)" = "A field may start off the left edge." ] || e2e_fail "clipped line: $(e2e_row 7)"
# TCOLOR made the word white on red and left its characters.
e2e_capture -e | grep -q $'\e\\[41mTCOLOR' || e2e_fail "TCOLOR word not on red"

program_folder="$(cd "$TONARK_BIN" && pwd -P)"
current="$(dos_form "$(cd "$dir" && pwd -P)")"
started="$(dos_form "$program_folder")"
# A folder deeper than DOS can name is not told; the library then falls back.
[ "${#program_folder}" -le 64 ] || started="$current"
e2e_shows "Started from: $started" || e2e_fail "LOADPATH line, expected $started"
e2e_shows "Current path: $current" || e2e_fail "CURRENTPATH line, expected $current"

e2e_keys Up
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
[ "$(e2e_alternate_screen)" = 0 ] || e2e_fail "still in the alternate screen"
[ "$(e2e_cursor_visible)" = 1 ] || e2e_fail "cursor hidden after the end"
echo "ok"
