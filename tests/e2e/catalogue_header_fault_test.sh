#!/usr/bin/env bash
# A header read or seek that fails while the catalogue is built: an ordinary
# error passes the driver over (it is not listed, and its file is never
# written); a disk error brings the red dialog first, and after a retry the
# driver is listed with its own words, none shifted.
source "$(dirname "$0")/lib.sh"
source "$TONARK_SOURCE/tests/fault/faults.sh"

dir="$(e2e_folder)"
"$TONARK_BIN/tonark-driver" make "$dir/DRIVER1.COM" --desc "Alpha test driver" \
  --base 220 --irq 5 --other 1
"$TONARK_BIN/tonark-driver" make "$dir/DRIVER2.COM" --desc "Beta test driver" \
  --base 330 --irq 7 --other 2
cp "$dir/DRIVER1.COM" "$E2E_TMP/alpha"
cp "$dir/DRIVER2.COM" "$E2E_TMP/beta"

unchanged() {
  cmp -s "$dir/DRIVER1.COM" "$E2E_TMP/alpha" || e2e_fail "DRIVER1.COM changed ($1)"
  cmp -s "$dir/DRIVER2.COM" "$E2E_TMP/beta" || e2e_fail "DRIVER2.COM changed ($1)"
}

# The third read of a driver is its three words; the third seek goes there.
for rule in "read:DRIVER1.COM:EBADF:1:2" "lseek:DRIVER1.COM:EBADF:1:2" \
  "read:DRIVER1.COM:EACCES:1:1"; do
  fault_start "$rule" "$dir" nodetect
  e2e_wait_for "Beta test driver"
  e2e_not_shows "Alpha test driver" || e2e_fail "$rule: the driver read in part is listed"
  [ "$(fault_count)" -eq 1 ] || e2e_fail "$rule: $(fault_count) failures made"
  e2e_configure_with_esc 330 7 2
  e2e_keys Escape
  e2e_wait_exit
  [ "$E2E_STATUS" -eq 0 ] || e2e_fail "$rule: exit status $E2E_STATUS"
  unchanged "$rule"
  e2e_stop
done

# A disk error at the words: the dialog, then R, and the words are whole.
fault_start "read:DRIVER1.COM:EIO:1:2" "$dir" nodetect
e2e_wait_for "A disk error has occured!"
e2e_keys R
e2e_wait_for "Sound Capabilities"
e2e_shows "Alpha test driver" || e2e_fail "the retried driver is not listed"
e2e_shows "Beta test driver" || e2e_fail "the other driver is not listed"
e2e_configure_with_esc 220 5 1
e2e_keys Escape
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
unchanged "after the retried disk error"
echo "PASS"
