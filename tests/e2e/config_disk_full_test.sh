#!/usr/bin/env bash
# The disk is full when the configuration dialog writes the new values: the
# dialog says so, the driver file keeps all three old words (never a new base
# address beside an old IRQ), and the next dialog shows the old values. A
# failure of a second write call cannot split the words: they go as one.
source "$(dirname "$0")/lib.sh"
source "$TONARK_SOURCE/tests/fault/faults.sh"

dir="$(e2e_folder)"
e2e_driver "$dir/SB16.COM" "SoundBlaster 16" --base 220 --irq 5 --other 1
cp "$dir/SB16.COM" "$E2E_TMP/before"
words() { e2e_words "$dir/SB16.COM"; }

fault_start "write:SB16.COM:ENOSPC:1" "$dir" nodetect
e2e_wait_for "Press 'C' to reconfigure hardware."
e2e_configure 240 7 3
e2e_wait_for "Could not write the values into SB16.COM."
[ "$(fault_count)" -eq 1 ] || e2e_fail "$(fault_count) failed writes"
cmp -s "$dir/SB16.COM" "$E2E_TMP/before" || e2e_fail "the file changed: words $(words)"
e2e_keys Space
e2e_wait_gone "Could not write"

e2e_configure_with_esc 220 5 1
[ "$(words)" = "20 02 05 00 01 00" ] || e2e_fail "the words on disk are $(words)"

e2e_keys Escape
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_stop

fault_start "write:SB16.COM:ENOSPC:1:1" "$dir" nodetect
e2e_wait_for "Press 'C' to reconfigure hardware."
e2e_configure 240 7 3
e2e_wait_gone "Configure Sound Driver"
e2e_not_shows "Could not write" || e2e_fail "a failure was reported"
[ "$(words)" = "40 02 07 00 03 00" ] || e2e_fail "the words on disk are $(words)"
e2e_keys Escape
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
echo "PASS"
