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

# A folder that cannot be listed is not an empty one: once the terminal is
# back, standard error names the folder and the reason, and the status is 1.
# An empty folder ends silently with status 0.
# unlisted WHAT STATUS REASON RULE MODE [RUN_AS...]: REASON "" for silence.
unlisted() {
  local what="$1" status="$2" reason="$3" rule="$4" mode="$5" folder
  shift 5
  folder="$(e2e_folder)"
  [ "$mode" = empty ] || e2e_driver "$folder/SB.COM" "Sound Blaster" --base 220
  local before
  before="$(e2e_snapshot "$folder")"
  : >"$E2E_TMP/stderr"
  chmod 666 "$E2E_TMP/stderr"
  chmod 711 "$E2E_TMP"
  [ "$mode" = empty ] || chmod "$mode" "$folder"
  e2e_start -d "$folder" \
    -e "LD_PRELOAD=$(fault_preload "$TONARK_BIN/tonark-setup" "$TONARK_FAULTLIB")" \
    -e "TONARK_FAULT=$rule" -- "$@" bash -c 'exec "$0" nodetect 2>"$1"' \
    "$TONARK_BIN/tonark-setup" "$E2E_TMP/stderr"
  e2e_wait_exit
  chmod 755 "$folder"
  [ "$E2E_STATUS" -eq "$status" ] || e2e_fail "$what: exit status $E2E_STATUS"
  local said
  said="$(cat "$E2E_TMP/stderr")"
  if [ -z "$reason" ]; then
    [ -z "$said" ] || e2e_fail "$what: standard error said: $said"
  else
    [ "$said" = "Cannot list the drivers of $folder: $reason" ] ||
      e2e_fail "$what: standard error said: $said"
  fi
  [ "$(e2e_snapshot "$folder")" = "$before" ] || e2e_fail "$what: the folder changed"
  [ "$(e2e_alternate_screen)" = 0 ] || e2e_fail "$what: the terminal was not given back"
  e2e_stop
}
unlisted "an empty folder" 0 "" "" empty
unlisted "a listing refused" 1 "access denied" "opendir:.:EACCES:9" 755
unlisted "a listing cut short" 1 "general failure" "readdir:dir-*:EOVERFLOW:1" 755
# Mode 0311: the user may enter the folder but not list it (root may list
# any folder, so root runs it as an ordinary user).
if [ "$(id -u)" -ne 0 ]; then
  unlisted "a folder of mode 0311" 1 "access denied" "" 311
elif command -v setpriv >/dev/null; then
  unlisted "a folder of mode 0311" 1 "access denied" "" 311 \
    setpriv --reuid=65534 --regid=65534 --clear-groups
fi
echo "PASS"
