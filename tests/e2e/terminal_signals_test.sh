#!/usr/bin/env bash
# Ending signals while the menu waits for a key: the terminal is given back
# (normal screen, cursor visible), nothing is installed, and the status is
# 128 + the signal; a signal ignored at start stays ignored. Crash signals
# give the terminal back too, and a terminal that goes away ends the program.
source "$(dirname "$0")/lib.sh"
source "$TONARK_SOURCE/tests/fault/faults.sh"

drivers="$(e2e_folder)"
for entry in A:Alpha B:Bravo; do
  e2e_driver "$drivers/${entry%%:*}.COM" "${entry#*:} driver" --base 220
done

before="$(e2e_snapshot "$drivers")"
for signal in TERM HUP INT QUIT; do
  number="$(kill -l "$signal")"
  e2e_start -d "$drivers" -- bash -c 'echo "shell line before"; exec "$0" x' \
    "$TONARK_BIN/tonark-setup"
  e2e_wait_for "Sound Capabilities"
  e2e_signal "$signal"
  e2e_wait_exit
  [ "$E2E_STATUS" = "$((128 + number))" ] || e2e_fail "SIG$signal: status $E2E_STATUS"
  [ "$(e2e_alternate_screen)" = 0 ] || e2e_fail "SIG$signal: still in the alternate screen"
  [ "$(e2e_cursor_visible)" = 1 ] || e2e_fail "SIG$signal: cursor left hidden"
  e2e_shows "shell line before" || e2e_fail "SIG$signal: the shell's screen is gone"
  e2e_not_shows "Sound Capabilities" || e2e_fail "SIG$signal: the program's screen stayed"
  [ "$(e2e_snapshot "$drivers")" = "$before" ] || e2e_fail "SIG$signal: the folder changed"
  e2e_stop
done

# The signal comes at the very moment the installation's temporary copy has
# just been created, before its open has returned to the program (the fault
# library raises it there): no TNKnnnnn.TMP stays in the folder.
for signal in TERM HUP INT QUIT; do
  number="$(kill -l "$signal")"
  fault_start "open:TNK*.TMP:SIG$signal:1" "$drivers" x
  e2e_wait_for "Sound Capabilities"
  e2e_keys Enter
  e2e_wait_exit
  [ "$(fault_count)" -eq 1 ] || e2e_fail "SIG$signal at the open: $(fault_count) signals made"
  [ "$E2E_STATUS" = "$((128 + number))" ] || e2e_fail "SIG$signal at the open: status $E2E_STATUS"
  left="$(find "$drivers" -iname 'TNK*.TMP')"
  [ -z "$left" ] || e2e_fail "SIG$signal at the open left $left"
  [ "$(e2e_snapshot "$drivers")" = "$before" ] || e2e_fail "SIG$signal at the open: the folder changed"
  e2e_stop
done

# Started with SIGHUP ignored (as nohup starts a program), a hang-up signal
# leaves it running: the menu still takes keys and installs.
e2e_start -d "$drivers" -- bash -c 'trap "" HUP; exec "$0" x' "$TONARK_BIN/tonark-setup"
e2e_wait_for "Sound Capabilities"
e2e_signal HUP
e2e_keys Enter
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "status $E2E_STATUS after an ignored SIGHUP"
[ -e "$drivers/${E2E_INSTALLED}" ] || e2e_fail "nothing installed after an ignored SIGHUP"
rm "$drivers/${E2E_INSTALLED}"
e2e_stop

# A crash signal: the terminal is given back before the report of the crash
# (a sanitizer's, or the shell's), and the status says it failed.
for signal in SEGV BUS FPE ILL ABRT; do
  e2e_start -d "$drivers" -- "$TONARK_BIN/tonark-setup" x
  e2e_wait_for "Sound Capabilities"
  e2e_signal "$signal"
  e2e_wait_exit
  [ "$E2E_STATUS" != 0 ] || e2e_fail "SIG$signal: status 0"
  [ "$(e2e_alternate_screen)" = 0 ] || e2e_fail "SIG$signal: still in the alternate screen"
  [ "$(e2e_cursor_visible)" = 1 ] || e2e_fail "SIG$signal: cursor left hidden"
  e2e_not_shows "Sound Capabilities" || e2e_fail "SIG$signal: the program's screen stayed"
  e2e_stop
done

# The terminal goes away under the waiting program: it ends, it does not spin.
e2e_start -d "$drivers" -- "$TONARK_BIN/tonark-setup" x
e2e_wait_for "Sound Capabilities"
pid="$E2E_PID"
e2e_tmux kill-pane -t "$E2E_SESSION"
program_gone() { ! kill -0 "$pid" 2>/dev/null; }
e2e_poll "the program to end with its terminal" program_gone
[ "$(e2e_snapshot "$drivers")" = "$before" ] || e2e_fail "the folder changed after hang-up"
echo "PASS"
