#!/usr/bin/env bash
# A disk error while the configuration dialog writes the new values into the
# driver file: after a retry the bytes on disk are the new values.
source "$(dirname "$0")/lib.sh"
source "$TONARK_SOURCE/tests/fault/faults.sh"

dir="$(e2e_folder)"
"$TONARK_BIN/tonark-driver" make "$dir/DRIVER1.COM" --desc "Alpha test driver" \
  --base 220 --irq 5 --other 1

words() { e2e_words "$dir/DRIVER1.COM"; }
[ "$(words)" = "20 02 05 00 01 00" ] || e2e_fail "unexpected words before the run: $(words)"

names_before="$(ls -A "$dir")"
fault_start "write:DRIVER1.COM:EIO:1" "$dir" nodetect
e2e_wait_for "Sound Capabilities"
e2e_configure 240 7 3
e2e_wait_for "A disk error has occured!"
[ "$(fault_count)" -eq 1 ] || e2e_fail "$(fault_count) failed writes"
[ "$(words)" = "20 02 05 00 01 00" ] || e2e_fail "the failed write changed the file: $(words)"

e2e_keys R
e2e_wait_for "Sound Capabilities"
e2e_not_shows "A disk error" || e2e_fail "the dialog stayed on the screen"
e2e_not_shows "Configure Sound Driver" || e2e_fail "the configuration dialog stayed"
[ "$(words)" = "40 02 07 00 03 00" ] || e2e_fail "the words on disk are $(words)"

e2e_keys Escape
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
[ "$(words)" = "40 02 07 00 03 00" ] || e2e_fail "the words on disk are $(words) after the end"
[ "$(ls -A "$dir")" = "$names_before" ] || e2e_fail "files came or went after ESC in the menu"
echo "PASS"
