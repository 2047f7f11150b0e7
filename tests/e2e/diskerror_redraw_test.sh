#!/usr/bin/env bash
# Keys other than R and ESC in the disk-error dialog only make it vanish and
# come again: they neither retry nor end the program, and the keys that
# follow still reach the dialog, in order.
source "$(dirname "$0")/lib.sh"
source "$TONARK_SOURCE/tests/fault/faults.sh"

dir="$(e2e_folder)"
"$TONARK_BIN/tonark-driver" make "$dir/DRIVER1.COM" --desc "Alpha test driver" --base 220 --irq 5
"$TONARK_BIN/tonark-driver" make "$dir/DRIVER2.COM" --desc "Beta test driver" --base 330 --irq 7

# Three failed header reads need three retries. Were Enter, Up or Down taken
# for a retry, the menu would come one key early and the Down that follows
# would move its highlight to the second driver, which Enter then installs.
fault_start "read:DRIVER1.COM:EIO:3" "$dir" nodetect
e2e_wait_for "A disk error has occured!"
first="$(e2e_capture -e)"

e2e_keys Enter Up
e2e_keys R
fault_wait_count 2
e2e_keys x F1
[ "$(e2e_capture -e)" = "$first" ] || e2e_fail "the dialog came back over another screen"
e2e_keys r Down R
e2e_wait_for "Sound Capabilities"
[ "$(fault_count)" -eq 3 ] || e2e_fail "$(fault_count) failed reads, expected 3"

e2e_keys Enter
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
cmp -s "$dir/${E2E_INSTALLED}" "$dir/DRIVER1.COM" ||
  e2e_fail "the first driver was not the one installed: a key before the last R was a retry"
echo "PASS"
