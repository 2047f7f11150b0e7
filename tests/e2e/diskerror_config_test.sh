#!/usr/bin/env bash
# A disk error while the configuration dialog writes the new values into the
# driver file: after a retry the bytes on disk are the new values. A write
# the system cuts short is finished; when the rest meets a disk error, the
# file holds all the new words after a retry and all the old ones when the
# user ends the program there, never a mix.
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
e2e_stop

# short RULES KEY STATUS WORDS: the first write of the six bytes moves three;
# KEY answers the dialog its rest brings ("" when none comes).
short() {
  local rules="$1" key="$2" status="$3" expected="$4"
  "$TONARK_BIN/tonark-driver" make "$dir/DRIVER1.COM" --desc "Alpha test driver" \
    --base 220 --irq 5 --other 1
  fault_start "write:DRIVER1.COM:BYTES=3:1;$rules" "$dir" nodetect
  e2e_wait_for "Sound Capabilities"
  e2e_configure 330 7 1234
  if [ -n "$key" ]; then
    e2e_wait_for "A disk error has occured!"
    e2e_keys "$key"
  fi
  [ "$key" = Escape ] || { e2e_wait_for "Sound Capabilities"; e2e_keys Escape; }
  e2e_wait_exit
  [ "$E2E_STATUS" -eq "$status" ] || e2e_fail "$rules $key: exit status $E2E_STATUS"
  [ "$(words)" = "$expected" ] || e2e_fail "$rules $key: the words on disk are $(words)"
  e2e_stop
}
short "" "" 0 "30 03 07 00 34 12"
short "write:DRIVER1.COM:EIO:1" R 0 "30 03 07 00 34 12"
short "write:DRIVER1.COM:EIO:1" Escape 2 "20 02 05 00 01 00"
echo "PASS"
