#!/usr/bin/env bash
# ESC in the disk-error dialog ends the program: the terminal comes back,
# "Installation terminated!" stays readable, the exit status is nonzero, no
# driver file is changed and no partial copy is left, neither as
# AUDIOSEL.COM nor as the temporary file of the installation. With standard
# error redirected, the message reaches both the terminal and the file.
source "$(dirname "$0")/lib.sh"
source "$TONARK_SOURCE/tests/fault/faults.sh"

dir="$(e2e_folder)"
"$TONARK_BIN/tonark-driver" make "$dir/DRIVER1.COM" --desc "Alpha test driver" --base 220 --irq 5
"$TONARK_BIN/tonark-driver" make "$dir/DRIVER2.COM" --desc "Beta test driver" --base 330 --irq 7
cp -p "$dir/DRIVER2.COM" "$dir/${E2E_INSTALLED}"  # an earlier installation
head -c 100000 /dev/urandom >>"$dir/DRIVER1.COM"
saved="$(e2e_folder)"
cp -p "$dir"/*.COM "$saved/"

# The first part of the copy is written, the second write fails.
fault_start "write:TNK*.TMP:EIO:1:1" "$dir" nodetect
e2e_wait_for "Sound Capabilities"
e2e_keys Enter
e2e_wait_for "A disk error has occured!"
temporary="$(find "$dir" -iname 'TNK*.TMP')"
[ -n "$temporary" ] || e2e_fail "no temporary file while the copy is under way"
[ "$(stat -c %s "$temporary")" -gt 0 ] || e2e_fail "the temporary file holds nothing yet"

e2e_keys Escape
e2e_wait_exit
[ "$E2E_STATUS" -ne 0 ] || e2e_fail "exit status 0 after termination"
[ "$(e2e_alternate_screen)" = 0 ] || e2e_fail "the terminal is still in the alternate screen"
[ "$(e2e_cursor_visible)" = 1 ] || e2e_fail "the cursor is hidden"
e2e_row 1 | grep -qx "Installation terminated!" || e2e_fail "the message is not readable"
[ "$(e2e_capture | grep -c "Installation terminated!")" = 1 ] ||
  e2e_fail "the message is shown more than once"
e2e_not_shows "A disk error" || e2e_fail "the dialog is still shown"

for file in "$saved"/*.COM; do
  cmp -s "$file" "$dir/$(basename "$file")" || e2e_fail "$(basename "$file") was changed"
done
leftovers="$(find "$dir" -iname '*.TMP')"
[ -z "$leftovers" ] || e2e_fail "temporary files left: $leftovers"
[ "$(find "$dir" -type f | wc -l)" -eq 3 ] || e2e_fail "files added: $(ls "$dir")"

# Again with standard error going to a file, as a script that logs it runs
# the program.
e2e_stop
cp -p "$saved"/*.COM "$dir/"
rm -f "$FAULT_LOG"
e2e_start -d "$dir" -e "TONARK_FAULT=write:TNK*.TMP:EIO:1:1" -e "TONARK_FAULT_LOG=$FAULT_LOG" \
  -- bash -c 'LD_PRELOAD="$2" exec "$0" nodetect 2>"$1"' "$TONARK_BIN/tonark-setup" \
  "$E2E_TMP/stderr" "$(fault_preload "$TONARK_BIN/tonark-setup" "$TONARK_FAULTLIB")"
e2e_wait_for "Sound Capabilities"
e2e_keys Enter
e2e_wait_for "A disk error has occured!"
e2e_keys Escape
e2e_wait_exit
[ "$E2E_STATUS" -ne 0 ] || e2e_fail "exit status 0 after termination, standard error redirected"
e2e_row 1 | grep -qx "Installation terminated!" ||
  e2e_fail "with standard error redirected, the terminal does not show the message"
grep -qx "Installation terminated!" "$E2E_TMP/stderr" ||
  e2e_fail "standard error did not get the message: $(cat "$E2E_TMP/stderr")"
echo "PASS"
