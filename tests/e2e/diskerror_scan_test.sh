#!/usr/bin/env bash
# A disk error while the catalogue reads a driver's header: the red dialog
# comes, a retry that fails again brings it back, and once a retry succeeds
# the run goes on as if nothing had happened. Such a dialog comes before the
# main window: the autosensing line printed before it stays readable.
source "$(dirname "$0")/lib.sh"
source "$TONARK_SOURCE/tests/fault/faults.sh"

dir="$(e2e_folder)"
"$TONARK_BIN/tonark-driver" make "$dir/DRIVER1.COM" --desc "Alpha test driver" --base 220 --irq 5
"$TONARK_BIN/tonark-driver" make "$dir/DRIVER2.COM" --desc "Beta test driver" --base 330 --irq 7

fault_start "read:DRIVER1.COM:EIO:2" "$dir" nodetect
e2e_wait_for "A disk error has occured!"

# The dialog, columns 15 to 66 of rows 10 to 16, white on red.
expect_row() {
  local LC_ALL=C.UTF-8 got
  got="$(e2e_row "$1")"
  got="${got:14:52}"
  [ "$got" = "$2" ] || e2e_fail "row $1 is \"$got\", expected \"$2\""
}
line="$(printf '─%.0s' {1..50})"
expect_row 10 "┌${line}┐"
expect_row 11 "│             A disk error has occured!            │"
expect_row 12 "│                                                  │"
expect_row 13 "│                                                  │"
expect_row 14 "│                Press 'R' to retry.               │"
expect_row 15 "│      Press ESC to terminate Install Program.     │"
expect_row 16 "└${line}┘"
coloured="$(e2e_capture -e | sed -n 11p)"
[[ "$coloured" == *$'\e[97m\e[41m│             A disk error'* ]] ||
  e2e_fail "the dialog is not white on red: $(printf %q "$coloured")"
first="$(e2e_capture -e)"
[ "$(fault_count)" -eq 1 ] || e2e_fail "$(fault_count) failed reads before any retry"

# First retry: the read fails once more and the dialog comes again, over the
# same screen.
e2e_keys R
fault_wait_count 2
e2e_wait_for "A disk error has occured!"
[ "$(e2e_capture -e)" = "$first" ] || e2e_fail "the second dialog differs from the first"

# Second retry: the read succeeds, the menu lists the driver as usual.
e2e_keys R
e2e_wait_for "Sound Capabilities"
e2e_shows "Alpha test driver" || e2e_fail "the driver whose read failed is not listed"
e2e_shows "Beta test driver" || e2e_fail "the other driver is not listed"
e2e_not_shows "A disk error" || e2e_fail "the dialog stayed on the screen"
[ "$(fault_count)" -eq 2 ] || e2e_fail "$(fault_count) failed reads, expected 2"

# The header was read whole: installing the first entry copies that driver.
e2e_keys Enter
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
cmp -s "$dir/${E2E_INSTALLED}" "$dir/DRIVER1.COM" || e2e_fail "${E2E_INSTALLED} is not DRIVER1.COM"
e2e_stop

# With the detection: the line it printed, light grey on black as DOS shows
# text on a cleared screen, is under the dialog.
fault_start "read:DRIVER1.COM:EIO:1" "$dir"
e2e_wait_for "A disk error has occured!"
first_row="$(e2e_capture -e | sed -n 1p)"
[[ "$first_row" == $'\e[37m\e[40mAutosensing for SoundBlaster.'* ]] ||
  e2e_fail "the autosensing line is not shown light grey on black: $(printf %q "$first_row")"
e2e_keys R
e2e_wait_for "Sound Capabilities"
echo "PASS"
