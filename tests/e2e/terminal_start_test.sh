#!/usr/bin/env bash
# Starting without a usable terminal: a clear message on standard error and
# a nonzero status, never a crash, a hang or curses' own message.
source "$(dirname "$0")/lib.sh"

drivers="$(e2e_folder)"
e2e_driver "$drivers/A.COM" "Alpha driver" --base 220

# No controlling terminal at all (a new session, input from nowhere).
before="$(e2e_snapshot "$drivers")"
status=0
(cd "$drivers" && setsid -w "$TONARK_BIN/tonark-setup" x </dev/null \
  >"$E2E_TMP/out" 2>"$E2E_TMP/err") || status=$?
[ "$status" -ne 0 ] || e2e_fail "no terminal: status 0"
grep -q "no controlling terminal" "$E2E_TMP/err" || e2e_fail "no terminal: $(cat "$E2E_TMP/err")"
[ ! -s "$E2E_TMP/out" ] || e2e_fail "no terminal: standard output got $(cat -v "$E2E_TMP/out")"

# A terminal, but TERM unknown, empty, or a type that cannot place the cursor.
check_term() {
  local term="$1" message="$2"
  e2e_start -d "$drivers" -e TERM="$term" -- "$TONARK_BIN/tonark-setup" x
  e2e_wait_exit
  [ "$E2E_STATUS" != 0 ] || e2e_fail "TERM=$term: status 0"
  e2e_shows "$message" || e2e_fail "TERM=$term: no clear message"
  [ "$(e2e_alternate_screen)" = 0 ] || e2e_fail "TERM=$term: left in the alternate screen"
  [ "$(e2e_snapshot "$drivers")" = "$before" ] || e2e_fail "TERM=$term: the folder changed"
  e2e_stop
}
check_term no-such-terminal 'tonark-setup: unknown terminal type "no-such-terminal" (TERM)'
check_term "" "tonark-setup: TERM is not set"
check_term dumb 'tonark-setup: the terminal type "dumb" (TERM) cannot move the cursor'
echo "PASS"
