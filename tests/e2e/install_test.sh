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
echo "previous" >"$dir/${E2E_INSTALLED}"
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
cmp "$dir/$chosen" "$dir/${E2E_INSTALLED}" || e2e_fail "${E2E_INSTALLED} is not a copy of $chosen"
[ "$(stat -c %Y "$dir/$chosen")" = "$(stat -c %Y "$dir/${E2E_INSTALLED}")" ] ||
  e2e_fail "${E2E_INSTALLED} does not carry the date and time of $chosen"
[ "$(ls "$dir" | wc -l)" -eq 4 ] || e2e_fail "files left behind: $(ls "$dir")"

# A failed installation: run the program in a folder holding one large
# driver and an older AUDIOSEL.COM, press Enter in the menu, and expect the
# exit status 1, REASON on standard error, the older AUDIOSEL.COM as it was
# and no file left behind. Settings, as variables before the call:
#   RUN_AS        a command prefix (an unprivileged user)
#   OWNER         the user who owns the folder and the older AUDIOSEL.COM
#   LIMIT         the file size limit in blocks (ulimit -f)
#   FOLDER_MODE   the folder's mode while the program runs
#   OLD_MODE      the older AUDIOSEL.COM's mode
#   BEFORE_ENTER  shell lines run in the folder while the menu is up
expect_failure() {
  local reason="$1" folder
  e2e_tmux kill-server >/dev/null 2>&1 || true  # the pane of the run before
  folder="$(e2e_folder)"
  chmod 755 "$E2E_TMP" "$folder"
  driver "$folder" BIG.COM "Big driver" --base 220
  head -c 50000 /dev/zero >>"$folder/BIG.COM"
  echo "previous" >"$folder/${E2E_INSTALLED}"
  [ -z "${OWNER:-}" ] || chown "$OWNER" "$folder" "$folder/${E2E_INSTALLED}"
  chmod "${OLD_MODE:-644}" "$folder/${E2E_INSTALLED}"
  local mode_before
  mode_before="$(stat -c %a "$folder/${E2E_INSTALLED}")"
  : >"$E2E_TMP/stderr"
  chmod 666 "$E2E_TMP/stderr"
  chmod "${FOLDER_MODE:-755}" "$folder"
  e2e_start -d "$folder" -- ${RUN_AS:-} bash -c \
    "ulimit -f ${LIMIT:-unlimited}; exec \"\$0\" 2>\"\$1\"" "$TONARK_BIN/tonark-setup" \
    "$E2E_TMP/stderr"
  e2e_wait_for "Sound Capabilities"
  (cd "$folder" && eval "${BEFORE_ENTER:-:}")
  e2e_keys Enter
  e2e_wait_exit
  chmod 755 "$folder"
  [ "$E2E_STATUS" -eq 1 ] || e2e_fail "exit status $E2E_STATUS after a failed installation"
  [ "$(cat "$E2E_TMP/stderr")" = "Cannot install ${E2E_INSTALLED}: $reason" ] ||
    e2e_fail "standard error said: $(cat "$E2E_TMP/stderr")"
  [ "$(cat "$folder/${E2E_INSTALLED}")" = "previous" ] || e2e_fail "previous ${E2E_INSTALLED} damaged"
  [ "$(stat -c %a "$folder/${E2E_INSTALLED}")" = "$mode_before" ] ||
    e2e_fail "${E2E_INSTALLED} lost its mode $mode_before"
  [ "$(ls "$folder" | grep -vc '^BIG.COM$')" -eq 1 ] || e2e_fail "files left behind: $(ls "$folder")"
  [ "$(e2e_alternate_screen)" = 0 ] || e2e_fail "the terminal was not given back"
}

# A full disk: the file size limit stops the copy half-way.
LIMIT=16 expect_failure "disk full"

# The chosen driver is removed from another shell while the menu is up.
BEFORE_ENTER="rm BIG.COM" expect_failure "cannot read BIG.COM: file not found"

# A read-only AUDIOSEL.COM stays as it is, as on DOS, whoever runs the program.
OLD_MODE=444 expect_failure "access denied"

# An ordinary user (root may write anywhere and is checked above): a
# directory they may not write to, and their own read-only AUDIOSEL.COM in a
# directory they may write to.
if [ "$(id -u)" -ne 0 ]; then
  FOLDER_MODE=555 expect_failure "access denied"
  OLD_MODE=444 expect_failure "access denied"
elif command -v setpriv >/dev/null; then
  nobody="setpriv --reuid=65534 --regid=65534 --clear-groups"
  RUN_AS="$nobody" OWNER=65534 FOLDER_MODE=555 expect_failure "access denied"
  RUN_AS="$nobody" OWNER=65534 OLD_MODE=444 expect_failure "access denied"
fi
echo "ok"
