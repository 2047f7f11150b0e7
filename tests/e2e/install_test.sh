#!/usr/bin/env bash
# Installing from the menu in a real terminal: Enter makes AUDIOSEL.COM a
# byte-for-byte copy of the highlighted driver with its date and time; a full
# disk or an unwritable directory is reported after the screen comes back,
# with a nonzero exit status, and the previous AUDIOSEL.COM stays as it was.
source "$(dirname "$0")/lib.sh"

driver() { "$TONARK_BIN/tonark-driver" make "$1/$2" --desc "$3" "${@:4}"; }
# The file name of catalogue entry N (1-based) of a folder.
entry() { "$TONARK_BIN/tonark-driver" list "$1" | sed -n "${2}p" | cut -d' ' -f1; }

# Given three drivers and an older AUDIOSEL.COM
dir="$(e2e_folder)"
driver "$dir" SB16.COM "Card, 16-bit" --base 220 --irq 5 --other 1
driver "$dir" FM.COM "FM synthesizer" --base 388
driver "$dir" SPKRFGND.COM "Speaker"
head -c 70000 /dev/urandom >>"$dir/FM.COM"  # more than one transfer buffer
touch -d "2021-06-07 08:09:10" "$dir"/*.COM
echo "previous" >"$dir/AUDIOSEL.COM"
chosen="$(entry "$dir" 2)"

# When the second entry is highlighted and Enter pressed
e2e_start -d "$dir" -- "$TONARK_BIN/tonark-setup"
e2e_wait_for "Sound Capabilities"
e2e_keys Down
second_highlighted() { [[ "$(e2e_capture -e | sed -n 6p)" == *$'\e[40m'* ]]; }
e2e_poll "the second entry highlighted" second_highlighted
e2e_keys Enter
e2e_wait_exit

# Then AUDIOSEL.COM is that driver, with its date and time
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS after installing"
cmp "$dir/$chosen" "$dir/AUDIOSEL.COM" || e2e_fail "AUDIOSEL.COM is not a copy of $chosen"
[ "$(stat -c %Y "$dir/$chosen")" = "$(stat -c %Y "$dir/AUDIOSEL.COM")" ] ||
  e2e_fail "AUDIOSEL.COM does not carry the date and time of $chosen"
[ "$(ls "$dir" | wc -l)" -eq 4 ] || e2e_fail "files left behind: $(ls "$dir")"

# A failed installation: run the program with RUN_AS (a command prefix) and
# PREPARE (shell lines) in a folder holding one large driver and an older
# AUDIOSEL.COM; expect the exit status 1 and the reason on standard error.
expect_failure() {
  local reason="$1" prefix="$2" limit="$3"
  local folder
  e2e_tmux kill-server >/dev/null 2>&1 || true  # the pane of the run before
  folder="$(e2e_folder)"
  chmod 755 "$E2E_TMP" "$folder"
  driver "$folder" BIG.COM "Big driver" --base 220
  head -c 50000 /dev/zero >>"$folder/BIG.COM"
  echo "previous" >"$folder/AUDIOSEL.COM"
  chmod 644 "$folder/AUDIOSEL.COM"
  : >"$E2E_TMP/stderr"
  chmod 666 "$E2E_TMP/stderr"
  [ -z "$prefix" ] || chmod 555 "$folder"
  e2e_start -d "$folder" -- $prefix bash -c \
    "ulimit -f $limit; exec \"\$0\" 2>\"\$1\"" "$TONARK_BIN/tonark-setup" "$E2E_TMP/stderr"
  e2e_wait_for "Sound Capabilities"
  e2e_keys Enter
  e2e_wait_exit
  chmod 755 "$folder"
  [ "$E2E_STATUS" -eq 1 ] || e2e_fail "exit status $E2E_STATUS after a failed installation"
  [ "$(cat "$E2E_TMP/stderr")" = "Cannot install AUDIOSEL.COM: $reason" ] ||
    e2e_fail "standard error said: $(cat "$E2E_TMP/stderr")"
  [ "$(cat "$folder/AUDIOSEL.COM")" = "previous" ] || e2e_fail "previous AUDIOSEL.COM damaged"
  [ "$(ls "$folder" | wc -l)" -eq 2 ] || e2e_fail "files left behind: $(ls "$folder")"
  [ "$(e2e_alternate_screen)" = 0 ] || e2e_fail "the terminal was not given back"
}

# A full disk: the file size limit stops the copy half-way.
expect_failure "disk full" "" 16

# A directory the user may not write to (root may write anywhere, so the
# program runs as nobody then).
if [ "$(id -u)" -ne 0 ]; then
  expect_failure "access denied" "env" unlimited
elif command -v setpriv >/dev/null; then
  expect_failure "access denied" "setpriv --reuid=65534 --regid=65534 --clear-groups" unlimited
fi
echo "ok"
