#!/usr/bin/env bash
# A disk error on a write of the installation copy: after a retry the copy
# goes on where it was, and AUDIOSEL.COM is complete and identical to the
# driver. The same for a disk error while the written copy is put on the
# disk before its close.
source "$(dirname "$0")/lib.sh"
source "$TONARK_SOURCE/tests/fault/faults.sh"

dir="$(e2e_folder)"
"$TONARK_BIN/tonark-driver" make "$dir/DRIVER1.COM" --desc "Alpha test driver" --base 220 --irq 5
# Long enough for the copy to take more than one write; the second one fails.
head -c 100000 /dev/urandom >>"$dir/DRIVER1.COM"

fault_start "write:TNK*.TMP:EIO:1:1" "$dir" nodetect
e2e_wait_for "Sound Capabilities"
e2e_keys Enter
e2e_wait_for "A disk error has occured!"
# The dialog stands over the main window, which stays around it.
e2e_row 2 | grep -q "TONARK Sound Driver Setup Program V2.1" || e2e_fail "the main window is gone"
e2e_row 24 | grep -q "Press ESC to cancel setup." || e2e_fail "the main window is gone"
[ "$(fault_count)" -eq 1 ] || e2e_fail "$(fault_count) failed writes"
[ ! -e "$dir/${E2E_INSTALLED}" ] || e2e_fail "${E2E_INSTALLED} exists before the copy is complete"

e2e_keys R
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
cmp "$dir/${E2E_INSTALLED}" "$dir/DRIVER1.COM" || e2e_fail "${E2E_INSTALLED} differs from the driver"
leftovers="$(find "$dir" -iname '*.TMP')"
[ -z "$leftovers" ] || e2e_fail "temporary files left: $leftovers"
e2e_stop

rm "$dir/${E2E_INSTALLED}"
fault_start "fsync:TNK*.TMP:EIO:2" "$dir" nodetect
e2e_wait_for "Sound Capabilities"
e2e_keys Enter
e2e_wait_for "A disk error has occured!"
e2e_keys R
fault_wait_count 2
e2e_wait_for "A disk error has occured!"
e2e_keys r
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS after retrying the flush"
cmp "$dir/${E2E_INSTALLED}" "$dir/DRIVER1.COM" || e2e_fail "${E2E_INSTALLED} differs after the flush"
leftovers="$(find "$dir" -iname '*.TMP')"
[ -z "$leftovers" ] || e2e_fail "temporary files left after the flush: $leftovers"
echo "PASS"
